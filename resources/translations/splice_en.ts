<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CDlgScreenGroupSetting</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Screen mapping setting</source>
        <translation>Screen mapping setting</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Output channel list</source>
        <translation>Output channel list</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Screen Mapping Setting(The normal user cannot set</source>
        <translation>Screen Mapping Setting(The normal user cannot set</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>The screen mapping could not be saved to the project file. The device keeps the mapping; the file keeps its previous one.</source>
        <translation>The screen mapping could not be saved to the project file. The device keeps the mapping; the file keeps its previous one.</translation>
    </message>
</context>
<context>
    <name>CTreeWidgetScreenGroupOutputSignal</name>
    <message>
        <source>%1-%2</source>
        <translation>%1-%2</translation>
    </message>
    <message>
        <source>Output channel list</source>
        <translation>Output channel list</translation>
    </message>
    <message>
        <source>SwitchCardType</source>
        <translation>SwitchCardType</translation>
    </message>
    <message>
        <source>Audio On</source>
        <translation>Audio On</translation>
    </message>
    <message>
        <source>Audio Off</source>
        <translation>Audio Off</translation>
    </message>
</context>
<context>
    <name>CTableWidgetScreenGroup</name>
    <message>
        <source>Audio On</source>
        <translation>Audio On</translation>
    </message>
    <message>
        <source>Audio Off</source>
        <translation>Audio Off</translation>
    </message>
</context>
<context>
    <name>CDlgSplice</name>
    <message>
        <source>Splice setting</source>
        <translation>Splice setting</translation>
    </message>
    <message>
        <source>splice setting1</source>
        <translation>splice setting1</translation>
    </message>
    <message>
        <source>splice setting2</source>
        <translation>splice setting2</translation>
    </message>
    <message>
        <source>splice setting3</source>
        <translation>splice setting3</translation>
    </message>
    <message>
        <source>splice setting4</source>
        <translation>splice setting4</translation>
    </message>
    <message>
        <source>splice setting5</source>
        <translation>splice setting5</translation>
    </message>
    <message>
        <source>splice setting%1</source>
        <translation>splice setting%1</translation>
    </message>
    <message>
        <source>Screen margin：</source>
        <translation>Screen margin：</translation>
    </message>
    <message>
        <source>Screen margin</source>
        <translation>Screen margin</translation>
    </message>
    <message>
        <source>Screen row column</source>
        <translation>Screen row column</translation>
    </message>
    <message>
        <source>Screen row column：</source>
        <translation>Screen row column：</translation>
    </message>
    <message>
        <source>Screen row cloumn</source>
        <translation>Screen row cloumn</translation>
    </message>
    <message>
        <source>Margin：</source>
        <translation>Margin：</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>Column</source>
        <translation>Column</translation>
    </message>
    <message>
        <source>Advance seting&gt;&gt;</source>
        <translation>Advance seting&gt;&gt;</translation>
    </message>
    <message>
        <source>Advanced Setting&gt;&gt;</source>
        <translation>Advanced Setting&gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt;Advanced Setting</source>
        <translation>&lt;&lt;Advanced Setting</translation>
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
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Setting Pre-card Output Resolution Rate</source>
        <translation>Setting Pre-card Output Resolution Rate</translation>
    </message>
    <message>
        <source>Window ID setting</source>
        <translation>Window ID setting</translation>
    </message>
    <message>
        <source>Increment in one screen</source>
        <translation>Increment in one screen</translation>
    </message>
    <message>
        <source>Increment in all screen</source>
        <translation>Increment in all screen</translation>
    </message>
    <message>
        <source>Physics Screen counts cannot greater than 288！</source>
        <translation>Physics Screen counts cannot greater than 288！</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>The walls could not be written to the project file. The walls are set as shown; save the project to write them.</source>
        <translation>The walls could not be written to the project file. The walls are set as shown; save the project to write them.</translation>
    </message>
    <message>
        <source>The normal user cannot set, please use advance user account login!</source>
        <translation>The normal user cannot set, please use advance user account login!</translation>
    </message>
    <message>
        <source>Set succeed!</source>
        <translation>Set succeed!</translation>
    </message>
</context>
<context>
    <name>CDlgSpliceCaptionSetting</name>
    <message>
        <source>Splice caption setting</source>
        <translation>Splice caption setting</translation>
    </message>
    <message>
        <source>Current Screen</source>
        <translation>Current Screen</translation>
    </message>
    <message>
        <source>Caption switch</source>
        <translation>Caption switch</translation>
    </message>
    <message>
        <source>Background color switch</source>
        <translation>Background color switch</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>Move left</source>
        <translation>Move left</translation>
    </message>
    <message>
        <source>Move right</source>
        <translation>Move right</translation>
    </message>
    <message>
        <source>Move speed:</source>
        <translation>Move speed:</translation>
    </message>
    <message>
        <source>Caption color</source>
        <translation>Caption color</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Horizontal:</source>
        <translation>Horizontal:</translation>
    </message>
    <message>
        <source>Vertical:</source>
        <translation>Vertical:</translation>
    </message>
</context>
</TS>
