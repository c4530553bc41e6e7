<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CDlgSignalAdjust</name>
    <message>
        <source>Auto adjust</source>
        <translation>Automatic Adjustment</translation>
    </message>
    <message>
        <source>Auto adjust:</source>
        <translation>Automated Adjustment:</translation>
    </message>
    <message>
        <source>Hposition:</source>
        <translation>Horizontal Position:</translation>
    </message>
    <message>
        <source>Hsize:</source>
        <translation>Horizontal Adjustment:</translation>
    </message>
    <message>
        <source>Light:</source>
        <translation>Brightness:</translation>
    </message>
    <message>
        <source>Position adjust</source>
        <translation>Position Adjustment</translation>
    </message>
    <message>
        <source>Size adjust</source>
        <translation>Size Adjustment</translation>
    </message>
    <message>
        <source>Vposition:</source>
        <translation>Vertical Position:</translation>
    </message>
    <message>
        <source>Vsize:</source>
        <translation>Vertical Size:</translation>
    </message>
    <message>
        <source>acutance</source>
        <translation>Sharpening</translation>
    </message>
    <message>
        <source>saturation:</source>
        <translation>Saturation</translation>
    </message>
</context>
<context>
    <name>CDlgOutputSignalAdjust</name>
    <message>
        <source>Auto adjust:</source>
        <translation>Automated Adjustment:</translation>
    </message>
    <message>
        <source>Hposition</source>
        <translation>Horizontal Position</translation>
    </message>
    <message>
        <source>Hsize</source>
        <translation>Horizontal Size</translation>
    </message>
    <message>
        <source>Light:</source>
        <translation>Brightness:</translation>
    </message>
    <message>
        <source>Position adjust</source>
        <translation>Position Adjustment</translation>
    </message>
    <message>
        <source>Size adjust</source>
        <translation>Size Adjustment</translation>
    </message>
    <message>
        <source>Vposition</source>
        <translation>Vertical Position</translation>
    </message>
    <message>
        <source>Vsize:</source>
        <translation>Vertical Size:</translation>
    </message>
    <message>
        <source>acutance</source>
        <translation>Sharpening</translation>
    </message>
</context>
</TS>
