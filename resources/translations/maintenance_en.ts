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
<context>
    <name>CDlgIPSetting</name>
    <message>
        <source>IP setting</source>
        <translation>IP setting</translation>
    </message>
    <message>
        <source>Matrix network setting</source>
        <translation>Matrix network setting</translation>
    </message>
    <message>
        <source>Preview card network setting</source>
        <translation>Preview card network setting</translation>
    </message>
    <message>
        <source>IP address：</source>
        <translation>IP address：</translation>
    </message>
    <message>
        <source>Port：</source>
        <translation>Port：</translation>
    </message>
    <message>
        <source>Gateway：</source>
        <translation>Gateway：</translation>
    </message>
    <message>
        <source>Mask：</source>
        <translation>Mask：</translation>
    </message>
    <message>
        <source>Mac：</source>
        <translation>Mac：</translation>
    </message>
    <message>
        <source>Set to Default</source>
        <translation>Set to Default</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Setting...</source>
        <translation>Setting...</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>No connection to the host devices, to IP Settings!Please connect host devices.</source>
        <translation>No connection to the host devices, to IP Settings!Please connect host devices.</translation>
    </message>
    <message>
        <source>Control Card(ZKRO_Con) port must between 2000 and 60000，please retype</source>
        <translation>Control Card(ZKRO_Con) port must between 2000 and 60000，please retype</translation>
    </message>
    <message>
        <source>Control Card(ZKRO_Con)IP address must be four digit split by point, for example: %1</source>
        <translation>Control Card(ZKRO_Con)IP address must be four digit split by point, for example: %1</translation>
    </message>
    <message>
        <source>Control Card(ZKRO_Con)mask must be four digit split by point,for example: 255.255.255.0</source>
        <translation>Control Card(ZKRO_Con)mask must be four digit split by point,for example: 255.255.255.0</translation>
    </message>
    <message>
        <source>Control Card(ZKRO_Con)gateway must be four digit split by point, for example: %1</source>
        <translation>Control Card(ZKRO_Con)gateway must be four digit split by point, for example: %1</translation>
    </message>
    <message>
        <source>Control Card(ZKRO_Con)mac must be six digit split by colon,for example:ca:34:3d:85:8e:2b</source>
        <translation>Control Card(ZKRO_Con)mac must be six digit split by colon,for example:ca:34:3d:85:8e:2b</translation>
    </message>
    <message>
        <source>Preview Card(ZKRO-PR LINK)port must between 2000 and 60000，please retype</source>
        <translation>Preview Card(ZKRO-PR LINK)port must between 2000 and 60000，please retype</translation>
    </message>
    <message>
        <source>Preview Card(ZKRO-PR LINK)IP must be four digit split by point,for example:%1</source>
        <translation>Preview Card(ZKRO-PR LINK)IP must be four digit split by point,for example:%1</translation>
    </message>
    <message>
        <source>Preview Card(ZKRO-PR LINK)mask must be four digit split by point,for example:255.255.255.0</source>
        <translation>Preview Card(ZKRO-PR LINK)mask must be four digit split by point,for example:255.255.255.0</translation>
    </message>
    <message>
        <source>Preview Card(ZKRO-PR LINK)gateway must be four digit split by point,for example:192.168.1.1</source>
        <translation>Preview Card(ZKRO-PR LINK)gateway must be four digit split by point,for example:192.168.1.1</translation>
    </message>
    <message>
        <source>Preview Card(ZKRO-PR LINK)mac must be six digit split by colon,for example:ca:34:3d:85:8e:2b</source>
        <translation>Preview Card(ZKRO-PR LINK)mac must be six digit split by colon,for example:ca:34:3d:85:8e:2b</translation>
    </message>
    <message>
        <source>Control Card IP:</source>
        <translation>Control Card IP:</translation>
    </message>
    <message>
        <source>Control Card Port:</source>
        <translation>Control Card Port:</translation>
    </message>
    <message>
        <source>Control Card Gateway:</source>
        <translation>Control Card Gateway:</translation>
    </message>
    <message>
        <source>Control Card mask:</source>
        <translation>Control Card mask:</translation>
    </message>
    <message>
        <source>Browse Card IP:  </source>
        <translation>Browse Card IP:  </translation>
    </message>
    <message>
        <source>Browse Card Port:  </source>
        <translation>Browse Card Port:  </translation>
    </message>
    <message>
        <source>Browse Card Gateway:  </source>
        <translation>Browse Card Gateway:  </translation>
    </message>
    <message>
        <source>Browse Card mask:  </source>
        <translation>Browse Card mask:  </translation>
    </message>
    <message>
        <source>Control Card(ZKRO_Con)IP set succeed，it's need to reboot to apply this changes。</source>
        <translation>Control Card(ZKRO_Con)IP set succeed，it's need to reboot to apply this changes。</translation>
    </message>
    <message>
        <source>Preview Card(ZKRO-PR LINK)IP set succeed，do yout want to connect now？</source>
        <translation>Preview Card(ZKRO-PR LINK)IP set succeed，do yout want to connect now？</translation>
    </message>
    <message>
        <source>Are you sure to set “Matrix netword setting” to default？</source>
        <translation>Are you sure to set “Matrix netword setting” to default？</translation>
    </message>
    <message>
        <source>Are you sure to set “Preview Card netword setting” to default？</source>
        <translation>Are you sure to set “Preview Card netword setting” to default？</translation>
    </message>
</context>
</TS>
