<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CDlgLableScollSetting</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Scroll title setting</source>
        <translation>Scroll title setting</translation>
    </message>
    <message>
        <source>Caption setting</source>
        <translation>Caption setting</translation>
    </message>
    <message>
        <source>Move direction:</source>
        <translation>Move direction:</translation>
    </message>
    <message>
        <source>Move time interval:</source>
        <translation>Move time interval:</translation>
    </message>
    <message>
        <source>More small time, more fast speed</source>
        <translation>More small time, more fast speed</translation>
    </message>
    <message>
        <source>mSecond</source>
        <translation>mSecond</translation>
    </message>
    <message>
        <source>Text setting</source>
        <translation>Text setting</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>Font color:</source>
        <translation>Font color:</translation>
    </message>
    <message>
        <source>Bgcolor:</source>
        <translation>Bgcolor:</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>The title settings could not be saved in the project file.</source>
        <translation>The title settings could not be saved in the project file.</translation>
    </message>
</context>
<context>
    <name>CLabelScoll</name>
    <message>
        <source>song typeface</source>
        <translation>SimSun</translation>
    </message>
</context>
</TS>
