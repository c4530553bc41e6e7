<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Drawer</name>
    <message>
        <source>New Widget Title</source>
        <translation>New Widget Title</translation>
    </message>
</context>
<context>
    <name>CBtnScreenWall</name>
    <message>
        <source>Rename(&amp;F2)</source>
        <translation>Rename(&amp;F2)</translation>
    </message>
</context>
<context>
    <name>CDlgColorBoard</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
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
        <source>Color Setting</source>
        <translation>Color Setting</translation>
    </message>
</context>
<context>
    <name>CBtnSlideSwitch</name>
    <message>
        <source>Hide</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Show</translation>
    </message>
</context>
<context>
    <name>CTextEdit</name>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
</context>
<context>
    <name>CDlgFullScreenTip</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>You have been into full screen mode.</source>
        <translation>You have been into full screen mode.</translation>
    </message>
    <message>
        <source>Exit full screen mode(F11/Esc)</source>
        <translation>Exit full screen mode(F11/Esc)</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Full screen</translation>
    </message>
</context>
<context>
    <name>CAboutDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>Release Date: </source>
        <translation>Release Date: </translation>
    </message>
    <message>
        <source>Release Date:</source>
        <translation>Release Date:</translation>
    </message>
</context>
</TS>
