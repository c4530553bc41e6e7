<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CItemMatrix</name>
    <message>
        <source>Current: </source>
        <translation>Current: </translation>
    </message>
    <message>
        <source>Preview：</source>
        <translation>Preview: </translation>
    </message>
    <message>
        <source>song typeface</source>
        <translation>SimSun</translation>
    </message>
    <message>
        <source>黑体</source>
        <translation>SimHei</translation>
    </message>
</context>
<context>
    <name>CSceneMatrix</name>
    <message>
        <source>Output</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>unknow</source>
        <translation>unknown</translation>
    </message>
</context>
</TS>
