<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CTreeWidgetSignal</name>
    <message>
        <source>Input</source>
        <translation>输入</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The inputs could not be saved; the project file keeps its previous inputs.</source>
        <translation>输入信号保存失败，工程文件保留原有的输入信号。</translation>
    </message>
</context>
</TS>
