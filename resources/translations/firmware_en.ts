<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CDlgFirmwareUpgrade</name>
    <message>
        <source>Firmware Upgrade</source>
        <translation>Upgrade Firmware</translation>
    </message>
    <message>
        <source>Select serial:</source>
        <translation>Select Serial Port:</translation>
    </message>
    <message>
        <source>Refresh serial</source>
        <translation>Refresh Serial Port</translation>
    </message>
    <message>
        <source>Open serial</source>
        <translation>Open Serial Port</translation>
    </message>
    <message>
        <source>During the firmware upgrade process, please do not perform other operations(Poll plan, hot plug card etc).</source>
        <translation>Attention:Do not do other operation when upgrade the firmware.(loop-testing,hot-insertion and removal).</translation>
    </message>
    <message>
        <source>Firmware type:</source>
        <translation>Firmware Type:</translation>
    </message>
    <message>
        <source>In/Out:</source>
        <translation>Input/Output:</translation>
    </message>
    <message>
        <source>Select channel:</source>
        <translation>Channel Choose:</translation>
    </message>
    <message>
        <source>Select type:</source>
        <translation>Type Choose:</translation>
    </message>
    <message>
        <source>ControlCard</source>
        <translation>Control Card</translation>
    </message>
    <message>
        <source>In</source>
        <translation>In</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Out</translation>
    </message>
    <message>
        <source>Upload file</source>
        <translation>Upload File</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>End/Exit</source>
        <translation>Stop/Exit</translation>
    </message>
    <message>
        <source>Selct something that need update </source>
        <translation>Select the ones to update </translation>
    </message>
    <message>
        <source> file</source>
        <translation> File</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>File error! Please check the file is opened by other application or not!</source>
        <translation>File error! Please check the file is opened by other application or not!</translation>
    </message>
    <message>
        <source>Open serial %1 failed</source>
        <translation>Fail to open serial port %1</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>The device cancelled the firmware upgrade.</source>
        <translation>The device cancelled the firmware upgrade.</translation>
    </message>
</context>
<context>
    <name>CThreadUpdateFirmware</name>
    <message>
        <source>Waiting for the machine preparation1...
</source>
        <translation>Wait for the machine to be ready1...</translation>
    </message>
    <message>
        <source>Waiting for the machine preparation2...
</source>
        <translation>Wait for the machine to be ready2...</translation>
    </message>
    <message>
        <source>Is sending...
</source>
        <translation>Transmitting...</translation>
    </message>
    <message>
        <source>The firmware file could not be read; the upgrade was stopped.</source>
        <translation>The firmware file could not be read; the upgrade was stopped.</translation>
    </message>
    <message>
        <source>The port did not take the upgrade block; the upgrade was stopped.</source>
        <translation>The port did not take the upgrade block; the upgrade was stopped.</translation>
    </message>
</context>
</TS>
