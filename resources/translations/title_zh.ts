<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CDlgLableScollSetting</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Scroll title setting</source>
        <translation>滚动标题设置</translation>
    </message>
    <message>
        <source>Caption setting</source>
        <translation>标题设置</translation>
    </message>
    <message>
        <source>Move direction:</source>
        <translation>移动方向：</translation>
    </message>
    <message>
        <source>Move time interval:</source>
        <translation>移动时间间隔：</translation>
    </message>
    <message>
        <source>More small time, more fast speed</source>
        <translation>时间越小，速度越快</translation>
    </message>
    <message>
        <source>mSecond</source>
        <translation>毫秒</translation>
    </message>
    <message>
        <source>Text setting</source>
        <translation>文本设置</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>文本：</translation>
    </message>
    <message>
        <source>Font color:</source>
        <translation>字体颜色：</translation>
    </message>
    <message>
        <source>Bgcolor:</source>
        <translation>背景色：</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>字体：</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>字号：</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>垂直</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>静止</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The title settings could not be saved in the project file.</source>
        <translation>无法将标题设置保存到工程文件。</translation>
    </message>
</context>
<context>
    <name>CLabelScoll</name>
    <message>
        <source>song typeface</source>
        <translation>宋体</translation>
    </message>
</context>
</TS>
