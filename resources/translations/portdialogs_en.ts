<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CDlgIpCardSetting</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>IP card setting</source>
        <translation>IP Card Settings</translation>
    </message>
    <message>
        <source>Local setting</source>
        <translation>Local settings</translation>
    </message>
    <message>
        <source>Remote setting</source>
        <translation>Remote Setting</translation>
    </message>
    <message>
        <source>Yuntai control</source>
        <translation>PTZ Control</translation>
    </message>
    <message>
        <source>IP address：</source>
        <translation>Local settings:</translation>
    </message>
    <message>
        <source>Gateway：</source>
        <translation>Gateway:</translation>
    </message>
    <message>
        <source>Mask：</source>
        <translation>Subnetmask:</translation>
    </message>
    <message>
        <source>Mac：</source>
        <translation>Hardware Address:</translation>
    </message>
    <message>
        <source>Multi IP：</source>
        <translation>Multicast:</translation>
    </message>
    <message>
        <source>Multi Port：</source>
        <translation>Multicast Port:</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>OLVENOR</source>
        <translation>OLVENOR</translation>
    </message>
    <message>
        <source>RTSP</source>
        <translation>RTSP</translation>
    </message>
    <message>
        <source>Auto search</source>
        <translation>Automatic Search</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Setting...</source>
        <translation>Setting...</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>IP address must be four digit split by point,for example:</source>
        <translation>The ip address  must be 4 digit,be separated with point,for example:</translation>
    </message>
    <message>
        <source>gateway must be four digit split by point,for example:192.168.1.1</source>
        <translation>The gateway address  must be 4 digit,be separated with point,for example:192.168.1.1</translation>
    </message>
    <message>
        <source>mask must be four digit split by point,for example:255.255.255.0</source>
        <translation>The subnet address  must be 4 digit,be separated with point,for example:255.255.255.0</translation>
    </message>
    <message>
        <source>MAC must be six digit split by colon,for example:ca:34:3d:85:8e:2b</source>
        <translation>The MAC address  must be 6 digits of hexadecimal,be separated with point,for example:ca:34:3d:85:8e:2b</translation>
    </message>
    <message>
        <source>Set to auto search is not need to set remote network parameter!</source>
        <translation>No need to set remote parameter if you set into automatic search</translation>
    </message>
    <message>
        <source>Multicast IP must be four digit split by point,for example:224.1.1.1</source>
        <translation>The multicast address must be 4 digit,be separated with point,for example:224.1.1.1</translation>
    </message>
    <message>
        <source>Multicast port must be a number from 1 to 65535!</source>
        <translation>The multicast port must be a number from 1 to 65535!</translation>
    </message>
    <message>
        <source>IP Card IP:</source>
        <translation>IP Card IP:</translation>
    </message>
    <message>
        <source>IP Card Gateway:</source>
        <translation>IP Card Gateway:</translation>
    </message>
    <message>
        <source>IP Card mask:</source>
        <translation>IP Card mask:</translation>
    </message>
    <message>
        <source>IP Card MAC:</source>
        <translation>IP Card MAC:</translation>
    </message>
</context>
<context>
    <name>CDlgHDMISetting</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>HDMI Analog to digital audio options</source>
        <translation>HDMI Analog Digital Audio Selection</translation>
    </message>
    <message>
        <source>HDMI Analog digital audio select(</source>
        <translation>HDMI Analog Digital Audio Selection(</translation>
    </message>
    <message>
        <source>Analog audio</source>
        <translation>Analog Audio</translation>
    </message>
    <message>
        <source>Digital audio</source>
        <translation>Digital Audio</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>CDlgHDBasetSetting</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>HDBaset phoenix/network infrared serial input</source>
        <translation>HDBaset Phonix/Choose Network Infrared Serail Port</translation>
    </message>
    <message>
        <source>HDBaset phoenix/network infrared serial select(</source>
        <translation>HDBaset Phonix/Choose Network Infrared Serail Port</translation>
    </message>
    <message>
        <source>Phoenix infrared serial input</source>
        <translation>Phonix Infrared Serial Port Input</translation>
    </message>
    <message>
        <source>Network infrared serial input</source>
        <translation>Network Infrared Serial Port Input</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>CDlgHDCardSetting</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>HD select infrared serial input</source>
        <translation>Choose HD Input Card Infrared Serial Port</translation>
    </message>
    <message>
        <source>Phoenix infrared serial input</source>
        <translation>Phonix Infrared Serial Port</translation>
    </message>
    <message>
        <source>Network infrared serial input</source>
        <translation>Network Oral Infrared Serial Port</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>HD</source>
        <translation>HD</translation>
    </message>
    <message>
        <source>Input Card</source>
        <translation>Input Card</translation>
    </message>
    <message>
        <source>Output Card</source>
        <translation>Output Card</translation>
    </message>
    <message>
        <source>Infrared Serial Select(</source>
        <translation>Choose Infrared Serial Port(</translation>
    </message>
</context>
<context>
    <name>CDlgInputSignalSet</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Input signal charactor setting</source>
        <translation>Input Signal Character Setting</translation>
    </message>
    <message>
        <source>Charactor color setting</source>
        <translation>Character Colour Settings</translation>
    </message>
    <message>
        <source>Charactor size</source>
        <translation>Character Size</translation>
    </message>
    <message>
        <source>Charactor position</source>
        <translation>Character Position</translation>
    </message>
    <message>
        <source>Display status</source>
        <translation>Display Status</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Horizontal:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Vertical:</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>R: </source>
        <translation>R: </translation>
    </message>
    <message>
        <source>G: </source>
        <translation>G: </translation>
    </message>
    <message>
        <source>B: </source>
        <translation>B: </translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>background-color: rgb(%1,%2,%3)</source>
        <translation>background-color: rgb(%1,%2,%3)</translation>
    </message>
</context>
<context>
    <name>CDlgInputSignalCharInfo</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Input signal %1 charactor setting</source>
        <translation>Input signal %1 charator setting</translation>
    </message>
    <message>
        <source>Input signal(%1)charactor set</source>
        <translation>Input Signal(%1)Character Information Settings</translation>
    </message>
    <message>
        <source>The count of charactor cannot greater than %1.</source>
        <translation>The count of charator cannot greater than %1.</translation>
    </message>
    <message>
        <source>charactor info</source>
        <translation>Character Information</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>CDlgEDIDCopy</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>EDID Copy</source>
        <translation>EDID Copy Corperation</translation>
    </message>
    <message>
        <source>Copy to</source>
        <translation>Copy to</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>CDlgSignalTailor</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Signal clip</source>
        <translation>Signal Cliping</translation>
    </message>
    <message>
        <source>Top：</source>
        <translation>Upper:</translation>
    </message>
    <message>
        <source>Bottom：</source>
        <translation>Down:</translation>
    </message>
    <message>
        <source>Left：</source>
        <translation>Left:</translation>
    </message>
    <message>
        <source>Right：</source>
        <translation>Right:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
</TS>
