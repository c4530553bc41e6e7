<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Widget</name>
    <message>
        <source>Corvexa</source>
        <translation>Corvexa</translation>
    </message>
    <message>
        <source>ConnectDevice</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>MatrixSwitch</source>
        <translation>Switch</translation>
    </message>
    <message>
        <source>VideoSplice</source>
        <translation>Splice</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>SystemSetting</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>OpenProject</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>ExportProject</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Serial+</source>
        <translation>Positive
serial</translation>
    </message>
    <message>
        <source>Serial-</source>
        <translation>Negative
serial</translation>
    </message>
    <message>
        <source>Positive IR</source>
        <translation>Positive IR</translation>
    </message>
    <message>
        <source>Infrared+</source>
        <translation>Positive
infrared</translation>
    </message>
    <message>
        <source>Negative IR</source>
        <translation>Negative IR</translation>
    </message>
    <message>
        <source>Infrared-</source>
        <translation>Negative
infrared</translation>
    </message>
    <message>
        <source>Serial IR</source>
        <translation>Serial IR</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Preview
Switch</source>
        <translation>Pre-switch
switch</translation>
    </message>
    <message>
        <source>MatrixPoll</source>
        <translation>MatrixPoll</translation>
    </message>
    <message>
        <source>Pre-switch
Setting</source>
        <translation>Pre-switch</translation>
    </message>
    <message>
        <source>Pre-Switch
Setting</source>
        <translation>Pre-Switch
Setting</translation>
    </message>
    <message>
        <source>GlobalGroup
Setting</source>
        <translation>GlobalGroup</translation>
    </message>
    <message>
        <source>Splice</source>
        <translation>Splicing</translation>
    </message>
    <message>
        <source>ScreenMap</source>
        <translation>ScreenMap</translation>
    </message>
    <message>
        <source>Screen
Resolution</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>Splice
PlanPoll</source>
        <translation>PlanPoll</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>Caption</translation>
    </message>
    <message>
        <source>Wall1</source>
        <translation>Wall1</translation>
    </message>
    <message>
        <source>Wall2</source>
        <translation>Wall2</translation>
    </message>
    <message>
        <source>Wall3</source>
        <translation>Wall3</translation>
    </message>
    <message>
        <source>Wall4</source>
        <translation>Wall4</translation>
    </message>
    <message>
        <source>Wall5</source>
        <translation>Wall5</translation>
    </message>
    <message>
        <source>Screen Wall1</source>
        <translation>Screen Wall1</translation>
    </message>
    <message>
        <source>Screen Wall2</source>
        <translation>Screen Wall2</translation>
    </message>
    <message>
        <source>Screen Wall3</source>
        <translation>Screen Wall3</translation>
    </message>
    <message>
        <source>Screen Wall4</source>
        <translation>Screen Wall4</translation>
    </message>
    <message>
        <source>Screen Wall5</source>
        <translation>Screen Wall5</translation>
    </message>
    <message>
        <source>EDID</source>
        <translation>EDID</translation>
    </message>
    <message>
        <source>CenterCtrl</source>
        <translation>CenterCtrl</translation>
    </message>
    <message>
        <source>CommandMonitor</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <source>Programable</source>
        <translation>Programable</translation>
    </message>
    <message>
        <source>UserManage</source>
        <translation>UserManage</translation>
    </message>
    <message>
        <source>CenterControl</source>
        <translation>CenterControl</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>ExportStatus</source>
        <translation>ExportStatus</translation>
    </message>
    <message>
        <source>IPSetting</source>
        <translation>IPSetting</translation>
    </message>
    <message>
        <source>CharSetting</source>
        <translation>CharSetting</translation>
    </message>
    <message>
        <source>TitleSetting</source>
        <translation>TitleSetting</translation>
    </message>
    <message>
        <source>ChangeUser</source>
        <translation>ChangeUser</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Signal source</source>
        <translation>Signal source</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Profiles(PC)</source>
        <translation>Profiles(PC)</translation>
    </message>
    <message>
        <source>Profiles(Device)</source>
        <translation>Profiles(Device)</translation>
    </message>
    <message>
        <source>GroupLinkage</source>
        <translation>GroupLinkage</translation>
    </message>
    <message>
        <source>Profiles Wall%1(Device)</source>
        <translation>Profiles Wall%1(Device)</translation>
    </message>
    <message>
        <source>  current connected card type:</source>
        <translation>  current connected card type:</translation>
    </message>
    <message>
        <source>unknown   </source>
        <translation>unknown   </translation>
    </message>
    <message>
        <source>control card   </source>
        <translation>Control card   </translation>
    </message>
    <message>
        <source>preview card   </source>
        <translation>Preview card   </translation>
    </message>
    <message>
        <source>  Current User:</source>
        <translation>  Current User:</translation>
    </message>
    <message>
        <source>(Unconnect)</source>
        <translation>(Unconnect)</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>  preview plan open</source>
        <translation>  preview plan open</translation>
    </message>
    <message>
        <source>  preview plan close</source>
        <translation>  preview plan close</translation>
    </message>
</context>
<context>
    <name>CDlgMatrixPlanSet</name>
    <message>
        <source>Matrix plan preview mode</source>
        <translation>Matrix plan preview mode</translation>
    </message>
    <message>
        <source>Matrix plan preview mode(the normal user cannot set)</source>
        <translation>Matrix plan preview mode(the normal user cannot set)</translation>
    </message>
</context>
<context>
    <name>CSceneMatrix</name>
    <message>
        <source>Item Is Enabled</source>
        <translation>Item Is Enabled</translation>
    </message>
    <message>
        <source>Item Is Disabled</source>
        <translation>Item Is Disabled</translation>
    </message>
</context>
</TS>
