<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CItemMatrix</name>
    <message>
        <source>Current: </source>
        <translation>当前：</translation>
    </message>
    <message>
        <source>Preview：</source>
        <translation>预览：</translation>
    </message>
    <message>
        <source>song typeface</source>
        <translation>宋体</translation>
    </message>
    <message>
        <source>黑体</source>
        <translation>黑体</translation>
    </message>
</context>
<context>
    <name>CSceneMatrix</name>
    <message>
        <source>Output</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>unknow</source>
        <translation>未知</translation>
    </message>
</context>
</TS>
