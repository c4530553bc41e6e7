<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CSceneMatrix</name>
    <message>
        <source>Switch Preview Signal</source>
        <translation>Switch Preview Signal</translation>
    </message>
    <message>
        <source>Cancel Preview Signal</source>
        <translation>Cancel Preview Signal</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Close Port</source>
        <translation>Close Port</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Attribute</translation>
    </message>
    <message>
        <source>Signal Adjust</source>
        <translation>Signal Adjustment</translation>
    </message>
    <message>
        <source>Font Setting</source>
        <translation>Font Settings</translation>
    </message>
    <message>
        <source>Background Color Setting</source>
        <translation>Background Color Setting</translation>
    </message>
    <message>
        <source>New Group</source>
        <translation>New Partition</translation>
    </message>
    <message>
        <source>Group Linkage</source>
        <translation>Partition Combination</translation>
    </message>
    <message>
        <source>IP Card Setting</source>
        <translation>IP Card Setting</translation>
    </message>
    <message>
        <source>HDBaset setting</source>
        <translation>HDBaset setting</translation>
    </message>
    <message>
        <source>Copy EDID To...</source>
        <translation>Copy EDID To...</translation>
    </message>
    <message>
        <source>Factory Setting</source>
        <translation>Restore Factory Setting</translation>
    </message>
    <message>
        <source>Audio On</source>
        <translation>Audio On</translation>
    </message>
    <message>
        <source>Audio Off</source>
        <translation>Audio Off</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>Do yout want to close all channel？</source>
        <translation>Whether to close output channel?</translation>
    </message>
    <message>
        <source>Will all output channels restore factory Settings?</source>
        <translation>Whether restore all output channel factory settings?</translation>
    </message>
    <message>
        <source>GroupLinkage</source>
        <translation>GroupLinkage</translation>
    </message>
    <message>
        <source>Merge partitions, delete overlapping partitions</source>
        <translation>Merge partition,delete overlapping partition</translation>
    </message>
    <message>
        <source>New partition number must be greater than one, please choose again!</source>
        <translation>Number of new partition must more than 1,please choose again!</translation>
    </message>
</context>
<context>
    <name>CDlgCloseOutput</name>
    <message>
        <source>Close the video port below:</source>
        <translation>Close Video Port below:</translation>
    </message>
    <message>
        <source>Close the serial port + below:</source>
        <translation>Close The Following Serial Port Forward Port:</translation>
    </message>
    <message>
        <source>Close the serial port - below:</source>
        <translation>Close The Following Serial Port Reverse Port:</translation>
    </message>
    <message>
        <source>Close the ifrared port + below:</source>
        <translation>Close The Following Infrared Forward Port:</translation>
    </message>
    <message>
        <source>Close the ifrared port - below:</source>
        <translation>Close The Following Infrared Reverse Port:</translation>
    </message>
    <message>
        <source>Close the serial ifrared port below:</source>
        <translation>Close The Following Serial Port Infrared Port:</translation>
    </message>
    <message>
        <source>Close the connect channel port below:</source>
        <translation>Close The Following Connection Channel Port:</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>OutputName</source>
        <translation>Export Souce Name</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
