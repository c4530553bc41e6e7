<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CDlgSetText</name>
    <message>
        <source>Set Text</source>
        <translation>Set Text</translation>
    </message>
    <message>
        <source>Change font</source>
        <translation>Revise Font</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>song typeface</source>
        <translation>song typeface</translation>
    </message>
</context>
<context>
    <name>CDlgSetColor</name>
    <message>
        <source>Change background color</source>
        <translation>Revise Background Color</translation>
    </message>
    <message>
        <source>Change font and color</source>
        <translation>Revise Font Color</translation>
    </message>
    <message>
        <source>Current port background color</source>
        <translation>Current Port Backgroud Color</translation>
    </message>
    <message>
        <source>Preview port background color</source>
        <translation>Pre-port Background Color</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>background-color: rgb(%1,%2,%3)</source>
        <translation>background-color: rgb(%1,%2,%3)</translation>
    </message>
</context>
<context>
    <name>CBaseDlgProperty</name>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>OutputName:</source>
        <translation>Output-source Name:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Resolution Ratio:</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Temperature:</translation>
    </message>
    <message>
        <source>MCU Version:</source>
        <translation>MCU Version:</translation>
    </message>
    <message>
        <source>FPGA Version:</source>
        <translation>FPGA Version:</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Attribute</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel </source>
        <translation>Cancel </translation>
    </message>
</context>
<context>
    <name>CDlgInPropery</name>
    <message>
        <source>Input source name</source>
        <translation>Input Source Name</translation>
    </message>
    <message>
        <source>Switch Type:</source>
        <translation>Switch Type:</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>unknow</source>
        <translation>unknow</translation>
    </message>
    <message>
        <source>noinput</source>
        <translation>noinput</translation>
    </message>
</context>
<context>
    <name>CDlgOutputProperty</name>
    <message>
        <source>Switch Type:</source>
        <translation>Switch Type:</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>unknow</source>
        <translation>unknow</translation>
    </message>
    <message>
        <source>Fiber</source>
        <translation>Fiber</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>HDMI_4K</source>
        <translation>HDMI_4K</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>%1 ℃</source>
        <translation>%1 ℃</translation>
    </message>
</context>
<context>
    <name>CDlgMultiOutputProperty</name>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Output source name</source>
        <translation>Output Source Name</translation>
    </message>
</context>
</TS>
