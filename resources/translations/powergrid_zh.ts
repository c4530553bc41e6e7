<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CSceneDirectConnect</name>
    <message>
        <source>PowerOn</source>
        <translation>开启电源</translation>
    </message>
    <message>
        <source>PowerOff</source>
        <translation>关闭电源</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The screens' power states could not be written to the project. The screens keep their previous states.</source>
        <translation>屏幕电源状态无法写入工程，屏幕保持原来的状态。</translation>
    </message>
</context>
<context>
    <name>CItemDirectConnect</name>
    <message>
        <source>宋体</source>
        <translation>宋体</translation>
    </message>
    <message>
        <source>%1:[%2]</source>
        <translation>%1:[%2]</translation>
    </message>
</context>
</TS>
