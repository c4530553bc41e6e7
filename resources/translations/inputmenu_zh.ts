<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CTreeWidgetSignal</name>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Signal adjust</source>
        <translation>信号调节</translation>
    </message>
    <message>
        <source>Color setting</source>
        <translation>颜色设置</translation>
    </message>
    <message>
        <source>Input signal charactor setting</source>
        <translation>输入信号字符设置</translation>
    </message>
    <message>
        <source>Hide all no-video input</source>
        <translation>隐藏所有无视频输入</translation>
    </message>
    <message>
        <source>HDMI setting</source>
        <translation>HDMI设置</translation>
    </message>
    <message>
        <source>HDBaset setting</source>
        <translation>HDBaseT设置</translation>
    </message>
    <message>
        <source>IP card setting</source>
        <translation>IP卡设置</translation>
    </message>
    <message>
        <source>Add group</source>
        <translation>添加分组</translation>
    </message>
    <message>
        <source>Add camera</source>
        <translation>添加摄像机</translation>
    </message>
    <message>
        <source>Factory setting</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>Delete camera</source>
        <translation>删除摄像机</translation>
    </message>
    <message>
        <source>Active camera</source>
        <translation>激活摄像机</translation>
    </message>
</context>
<context>
    <name>CDlgIpCardSetting</name>
    <message>
        <source>224.1.1.1</source>
        <translation>224.1.1.1</translation>
    </message>
    <message>
        <source>6680</source>
        <translation>6680</translation>
    </message>
</context>
</TS>
