<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CDlgAdvancedResolutionSetting</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Resolution Setting</source>
        <translation>Resolution Setting</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>H frontier：</source>
        <translation>H frontier：</translation>
    </message>
    <message>
        <source>H active pixel:</source>
        <translation>H active pixel:</translation>
    </message>
    <message>
        <source>H counts:</source>
        <translation>H counts:</translation>
    </message>
    <message>
        <source>H sync width:</source>
        <translation>H sync width:</translation>
    </message>
    <message>
        <source>H sync polarity:</source>
        <translation>H sync polarity:</translation>
    </message>
    <message>
        <source>V frontier：</source>
        <translation>V frontier：</translation>
    </message>
    <message>
        <source>V active pixel:</source>
        <translation>V active pixel:</translation>
    </message>
    <message>
        <source>V counts:</source>
        <translation>V counts:</translation>
    </message>
    <message>
        <source>V sync height:</source>
        <translation>V sync height:</translation>
    </message>
    <message>
        <source>V sync polarity:</source>
        <translation>V sync polarity:</translation>
    </message>
    <message>
        <source>Refresh rate</source>
        <translation>Refresh rate</translation>
    </message>
    <message>
        <source>Refresh rate：</source>
        <translation>Refresh rate：</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CDlgExport</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Backup data</source>
        <translation>Backup data</translation>
    </message>
    <message>
        <source>Plan data</source>
        <translation>Plan data</translation>
    </message>
    <message>
        <source>Data processor under a machine</source>
        <translation>Data processor under a machine</translation>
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
    <name>CDlgFunctionExtend</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Function extension</source>
        <translation>Function extension</translation>
    </message>
</context>
<context>
    <name>CDlgSMOutputChannel</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>屏幕-矩阵-通道设置</source>
        <translation>Screen-Matrix-Channel Setting</translation>
    </message>
    <message>
        <source>屏幕号</source>
        <translation>Screen No.</translation>
    </message>
    <message>
        <source>矩阵输出端口</source>
        <translation>Matrix output port</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CDlgTest</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Test Window</source>
        <translation>Test Window</translation>
    </message>
    <message>
        <source>Web graphics</source>
        <translation>Web graphics</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Set as background</source>
        <translation>Set as background</translation>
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
    <name>CTableWdtFuncExtend</name>
    <message>
        <source>Number</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
</context>
</TS>
