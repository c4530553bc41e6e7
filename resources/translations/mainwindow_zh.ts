<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Widget</name>
    <message>
        <source>Corvexa</source>
        <translation>Corvexa</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>语言：</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>断开</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>通讯</translation>
    </message>
    <message>
        <source>  current connected card type:</source>
        <translation>  当前连接的卡的类型:</translation>
    </message>
    <message>
        <source>unknown   </source>
        <translation>未知   </translation>
    </message>
    <message>
        <source>control card   </source>
        <translation>控制卡   </translation>
    </message>
    <message>
        <source>preview card   </source>
        <translation>预览卡   </translation>
    </message>
</context>
</TS>
