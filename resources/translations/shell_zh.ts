<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Drawer</name>
    <message>
        <source>New Widget Title</source>
        <translation>新窗口标题</translation>
    </message>
</context>
<context>
    <name>CBtnScreenWall</name>
    <message>
        <source>Rename(&amp;F2)</source>
        <translation>重命名(&amp;F2)</translation>
    </message>
</context>
</TS>
