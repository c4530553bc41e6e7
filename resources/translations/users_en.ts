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
        <source>Account error, please retype</source>
        <translation>Account error, please retype</translation>
    </message>
    <message>
        <source>Check succeed, loading....</source>
        <translation>Check succeed, loading....</translation>
    </message>
    <message>
        <source>Last project (%1) cannot find, opened default replace!</source>
        <translation>Last project (%1) cannot find, opened default replace!</translation>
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
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Limit setting</source>
        <translation>Limit setting</translation>
    </message>
    <message>
        <source>Limit list</source>
        <translation>Limit list</translation>
    </message>
    <message>
        <source>All(limit list)</source>
        <translation>All(Limit list)</translation>
    </message>
    <message>
        <source>All(Limit list)</source>
        <translation>All(Limit list)</translation>
    </message>
    <message>
        <source>Cancel All</source>
        <translation>Cancel All</translation>
    </message>
    <message>
        <source>Input port</source>
        <translation>Input port</translation>
    </message>
    <message>
        <source>All(Input port)</source>
        <translation>All(Input port)</translation>
    </message>
    <message>
        <source>All(Input Signal)</source>
        <translation>All(Input Signal)</translation>
    </message>
    <message>
        <source>Cancel All(Input)</source>
        <translation>Cancel All(Input)</translation>
    </message>
    <message>
        <source>Output port</source>
        <translation>Output port</translation>
    </message>
    <message>
        <source>All(Output port)</source>
        <translation>All(Output port)</translation>
    </message>
    <message>
        <source>All(Output Signal)</source>
        <translation>All(Output Signal)</translation>
    </message>
    <message>
        <source>Cancel All(Output)</source>
        <translation>Cancel All(Output)</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CDlgUserManagement</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>User Manager</source>
        <translation>User Manager</translation>
    </message>
    <message>
        <source>User manage</source>
        <translation>User manage</translation>
    </message>
    <message>
        <source>User list</source>
        <translation>User list</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>User Manage</source>
        <translation>User Manage</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>User name：</source>
        <translation>User name:</translation>
    </message>
    <message>
        <source>Password：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>repeat</source>
        <translation>Repeat</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Repeat</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Limit</source>
        <translation>Limit</translation>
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
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Cannot add as Administrator</source>
        <translation>Cannot add as Administrator</translation>
    </message>
    <message>
        <source>Please input user name</source>
        <translation>Please input user name</translation>
    </message>
    <message>
        <source>User ADMIN cannot change limit！</source>
        <translation>User ADMIN cannot change limit!</translation>
    </message>
    <message>
        <source>The password is no the same as last one, please retype！</source>
        <translation>The two passwords differ, please retype!</translation>
    </message>
    <message>
        <source>Change Succeed!</source>
        <translation>Change Succeed!</translation>
    </message>
    <message>
        <source>Add user succeed!</source>
        <translation>Add user succeed!</translation>
    </message>
    <message>
        <source>The change could not be stored in the project file.</source>
        <translation>The change could not be stored in the project file.</translation>
    </message>
    <message>
        <source>The user delete is not exists, please selelct again</source>
        <translation>The user to delete does not exist, please select again</translation>
    </message>
    <message>
        <source>User ADMIN cannot delete！</source>
        <translation>User ADMIN cannot be deleted!</translation>
    </message>
    <message>
        <source>Delete Succeed！</source>
        <translation>Delete Succeed!</translation>
    </message>
</context>
<context>
    <name>CDlgInputPWD</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Please input administrator's password</source>
        <translation>Please input administrator's password</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>During the firmware upgrade process, please do not perform other operations(Poll plan, hot plug card etc).</source>
        <translation>During the firmware upgrade, please do not perform other operations (plan polling, hot-plugging cards etc).</translation>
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
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Password error, please retype!</source>
        <translation>Password error, please retype!</translation>
    </message>
</context>
</TS>
