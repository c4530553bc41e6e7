<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CDlgLogin</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Username:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Please input user name</source>
        <translation>Please input user name</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Last project (</source>
        <translation>Last project (</translation>
    </message>
    <message>
        <source>) cannot find, opened default replace!</source>
        <translation>) cannot find, opened default replace!</translation>
    </message>
</context>
<context>
    <name>CDlgUserLimitSet</name>
    <message>
        <source>Splice</source>
        <translation>Splice</translation>
    </message>
    <message>
        <source>Screen Mapping</source>
        <translation>Screen Mapping</translation>
    </message>
    <message>
        <source>Screen Resolution</source>
        <translation>Screen Resolution</translation>
    </message>
    <message>
        <source>Screen Rename</source>
        <translation>Screen Rename</translation>
    </message>
    <message>
        <source>EDID</source>
        <translation>EDID</translation>
    </message>
    <message>
        <source>CenterControl</source>
        <translation>CenterControl</translation>
    </message>
    <message>
        <source>User manage</source>
        <translation>User manage</translation>
    </message>
    <message>
        <source>Firmware Upgrade</source>
        <translation>Firmware Upgrade</translation>
    </message>
    <message>
        <source>Charactor setting</source>
        <translation>Charactor setting</translation>
    </message>
    <message>
        <source>Title setting</source>
        <translation>Title setting</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Open Project</translation>
    </message>
    <message>
        <source>Pre-switch setting</source>
        <translation>Pre-switch setting</translation>
    </message>
    <message>
        <source>Global group</source>
        <translation>Global group</translation>
    </message>
    <message>
        <source>Matrix Plan</source>
        <translation>Matrix Plan</translation>
    </message>
    <message>
        <source>Joint Plan</source>
        <translation>Joint Plan</translation>
    </message>
</context>
</TS>
