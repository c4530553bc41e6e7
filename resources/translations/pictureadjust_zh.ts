<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CDlgSignalAdjust</name>
    <message>
        <source>Parameter</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>Light:</source>
        <translation>亮度：</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>对比度：</translation>
    </message>
    <message>
        <source>acutance</source>
        <translation>锐度</translation>
    </message>
    <message>
        <source>Position adjust</source>
        <translation>位置调整</translation>
    </message>
    <message>
        <source>Size adjust</source>
        <translation>大小调整</translation>
    </message>
    <message>
        <source>Auto adjust:</source>
        <translation>自动调整：</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>复位</translation>
    </message>
    <message>
        <source>Volumn</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Vsize:</source>
        <translation>垂直大小：</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>  R:</source>
        <translation>  R:</translation>
    </message>
    <message>
        <source>  G:</source>
        <translation>  G:</translation>
    </message>
    <message>
        <source>  B:</source>
        <translation>  B:</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>saturation:</source>
        <translation>饱和度：</translation>
    </message>
    <message>
        <source>Hposition:</source>
        <translation>水平位置：</translation>
    </message>
    <message>
        <source>Vposition:</source>
        <translation>垂直位置：</translation>
    </message>
    <message>
        <source>Hsize:</source>
        <translation>水平大小：</translation>
    </message>
    <message>
        <source>Auto adjust</source>
        <translation>自动调整</translation>
    </message>
</context>
<context>
    <name>CDlgOutputSignalAdjust</name>
    <message>
        <source>Parameter</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>Light:</source>
        <translation>亮度：</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>对比度：</translation>
    </message>
    <message>
        <source>acutance</source>
        <translation>锐度</translation>
    </message>
    <message>
        <source>Position adjust</source>
        <translation>位置调整</translation>
    </message>
    <message>
        <source>Size adjust</source>
        <translation>大小调整</translation>
    </message>
    <message>
        <source>Auto adjust:</source>
        <translation>自动调整：</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>复位</translation>
    </message>
    <message>
        <source>Volumn</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Vsize:</source>
        <translation>垂直大小：</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>  R:</source>
        <translation>  R:</translation>
    </message>
    <message>
        <source>  G:</source>
        <translation>  G:</translation>
    </message>
    <message>
        <source>  B:</source>
        <translation>  B:</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>饱和度</translation>
    </message>
    <message>
        <source>Hposition</source>
        <translation>水平位置</translation>
    </message>
    <message>
        <source>Vposition</source>
        <translation>垂直位置</translation>
    </message>
    <message>
        <source>Hsize</source>
        <translation>水平大小</translation>
    </message>
    <message>
        <source>[OUT]</source>
        <translation>[输出]</translation>
    </message>
</context>
</TS>
