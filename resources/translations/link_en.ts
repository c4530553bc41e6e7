<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CDlgCommandMonitor</name>
    <message>
        <source>Command monitor</source>
        <translation>Instruction Monitoring</translation>
    </message>
    <message>
        <source>Receive</source>
        <translation>Receive</translation>
    </message>
    <message>
        <source>send</source>
        <translation>Transmit</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Middle Control Command</translation>
    </message>
    <message>
        <source>sendCommand</source>
        <translation>Transmit Command</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Transmit</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>CTcpClient</name>
    <message>
        <source>(Connected)</source>
        <translation>(Connected)</translation>
    </message>
    <message>
        <source>(Disconnect)</source>
        <translation>(Disconnected)</translation>
    </message>
    <message>
        <source>Export Succeed!</source>
        <translation>Export successfully!</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Prompt</translation>
    </message>
</context>
<context>
    <name>CSerialClient</name>
    <message>
        <source>(Connected)</source>
        <translation>(Connected)</translation>
    </message>
    <message>
        <source>(Disconnect)</source>
        <translation>(Disconnected)</translation>
    </message>
    <message>
        <source>(Disconnect connect again...)</source>
        <translation>(Disconnect connect again...)</translation>
    </message>
    <message>
        <source>Export Succeed!</source>
        <translation>Export successfully!</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Prompt</translation>
    </message>
</context>
<context>
    <name>CDlgChannel</name>
    <message>
        <source>Parameter setting：</source>
        <translation>Parameter Settings:</translation>
    </message>
    <message>
        <source>Screen Wall 1</source>
        <translation>Screen Wall 1</translation>
    </message>
    <message>
        <source>Screen Wall 2</source>
        <translation>Screen Wall 2</translation>
    </message>
    <message>
        <source>Screen Wall 3</source>
        <translation>Screen Wall 3</translation>
    </message>
    <message>
        <source>Screen Wall 4</source>
        <translation>Screen Wall 4</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>255.255.255.255</source>
        <translation>255.255.255.0</translation>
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
    <name>CDlgCommunicate</name>
    <message>
        <source>Communication setting</source>
        <translation>Connect Settings</translation>
    </message>
    <message>
        <source>Communication way</source>
        <translation>Connect Way</translation>
    </message>
    <message>
        <source>Select Net connect</source>
        <translation>NET</translation>
    </message>
    <message>
        <source>Select COM connect</source>
        <translation>Com</translation>
    </message>
    <message>
        <source>Device IP:</source>
        <translation>IP Address:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>COM :</source>
        <translation>COM :</translation>
    </message>
    <message>
        <source>COM:</source>
        <translation>COM:</translation>
    </message>
    <message>
        <source>Baudrate：</source>
        <translation>Baudrate：</translation>
    </message>
    <message>
        <source>Baudrate:</source>
        <translation>Baudrate:</translation>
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
        <source>(Connecting...)</source>
        <translation>(Connecting...)</translation>
    </message>
    <message>
        <source>(Disconnect)</source>
        <translation>(Already Disconnected)</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>  Port:</source>
        <translation>  Port:</translation>
    </message>
    <message>
        <source>  Baudrate:</source>
        <translation>  Baudrate:</translation>
    </message>
    <message>
        <source>Open serial failed, please check and reopen.</source>
        <translation>Fail to open the port,please try it again.</translation>
    </message>
    <message>
        <source>  Error: %1</source>
        <translation>  Error: %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>The serial port %1 stopped working (%2) and was closed. Press Connect to open it again.</source>
        <translation>The serial port %1 stopped working (%2) and was closed. Press Connect to open it again.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>The IP address &quot;%1&quot; is not valid. Enter four numbers from 0 to 255 separated by dots, such as 192.168.1.200.</source>
        <translation>The IP address &quot;%1&quot; is not valid. Enter four numbers from 0 to 255 separated by dots, such as 192.168.1.200.</translation>
    </message>
    <message>
        <source>The port &quot;%1&quot; is not valid. Enter a number from 0 to 65535.</source>
        <translation>The port &quot;%1&quot; is not valid. Enter a number from 0 to 65535.</translation>
    </message>
</context>
<context>
    <name>CDeviceStatusExport</name>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Cannot write the export file %1.</source>
        <translation>Cannot write the export file %1.</translation>
    </message>
    <message>
        <source>Export failed: the file %1 could not be written.</source>
        <translation>Export failed: the file %1 could not be written.</translation>
    </message>
    <message>
        <source>Export failed: the link to the device was lost.</source>
        <translation>Export failed: the link to the device was lost.</translation>
    </message>
    <message>
        <source>Export failed: the device did not identify itself within %1 seconds.</source>
        <translation>Export failed: the device did not identify itself within %1 seconds.</translation>
    </message>
</context>
</TS>
