<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CDlgAdvancedResolutionSetting</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Resolution Setting</source>
        <translation>分辨率设置</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>H frontier：</source>
        <translation>水平前肩：</translation>
    </message>
    <message>
        <source>H active pixel:</source>
        <translation>水平有效像素：</translation>
    </message>
    <message>
        <source>H counts:</source>
        <translation>水平总数：</translation>
    </message>
    <message>
        <source>H sync width:</source>
        <translation>水平同步宽度：</translation>
    </message>
    <message>
        <source>H sync polarity:</source>
        <translation>水平同步极性：</translation>
    </message>
    <message>
        <source>V frontier：</source>
        <translation>垂直前肩：</translation>
    </message>
    <message>
        <source>V active pixel:</source>
        <translation>垂直有效像素：</translation>
    </message>
    <message>
        <source>V counts:</source>
        <translation>垂直总数：</translation>
    </message>
    <message>
        <source>V sync height:</source>
        <translation>垂直同步高度：</translation>
    </message>
    <message>
        <source>V sync polarity:</source>
        <translation>垂直同步极性：</translation>
    </message>
    <message>
        <source>Refresh rate</source>
        <translation>刷新率</translation>
    </message>
    <message>
        <source>Refresh rate：</source>
        <translation>刷新率：</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>恢复默认</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CDlgExport</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Backup data</source>
        <translation>备份数据</translation>
    </message>
    <message>
        <source>Plan data</source>
        <translation>预案数据</translation>
    </message>
    <message>
        <source>Data processor under a machine</source>
        <translation>下位机数据</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CDlgFunctionExtend</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Function extension</source>
        <translation>功能扩展</translation>
    </message>
</context>
<context>
    <name>CDlgSMOutputChannel</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>屏幕-矩阵-通道设置</source>
        <translation>屏幕-矩阵-通道设置</translation>
    </message>
    <message>
        <source>屏幕号</source>
        <translation>屏幕号</translation>
    </message>
    <message>
        <source>矩阵输出端口</source>
        <translation>矩阵输出端口</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CDlgTest</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Test Window</source>
        <translation>测试窗口</translation>
    </message>
    <message>
        <source>Web graphics</source>
        <translation>网络图形</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Set as background</source>
        <translation>设为背景</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CTableWdtFuncExtend</name>
    <message>
        <source>Number</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
</context>
<context>
    <name>CDlgIPSetting</name>
    <message>
        <source>IP setting</source>
        <translation>IP设置</translation>
    </message>
    <message>
        <source>Matrix network setting</source>
        <translation>矩阵网络设置</translation>
    </message>
    <message>
        <source>Preview card network setting</source>
        <translation>预览卡网络设置</translation>
    </message>
    <message>
        <source>IP address：</source>
        <translation>IP地址：</translation>
    </message>
    <message>
        <source>Port：</source>
        <translation>端口：</translation>
    </message>
    <message>
        <source>Gateway：</source>
        <translation>网关：</translation>
    </message>
    <message>
        <source>Mask：</source>
        <translation>子网掩码：</translation>
    </message>
    <message>
        <source>Mac：</source>
        <translation>MAC：</translation>
    </message>
    <message>
        <source>Set to Default</source>
        <translation>恢复默认</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Setting...</source>
        <translation>设置中...</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>No connection to the host devices, to IP Settings!Please connect host devices.</source>
        <translation>未连接主机设备，无法进行IP设置！请先连接主机设备。</translation>
    </message>
    <message>
        <source>Control Card(ZKRO_Con) port must between 2000 and 60000，please retype</source>
        <translation>控制卡(ZKRO_Con)端口必须在2000到60000之间，请重新输入</translation>
    </message>
    <message>
        <source>Control Card(ZKRO_Con)IP address must be four digit split by point, for example: %1</source>
        <translation>控制卡(ZKRO_Con)IP地址必须是以点分隔的四个数字，例如：%1</translation>
    </message>
    <message>
        <source>Control Card(ZKRO_Con)mask must be four digit split by point,for example: 255.255.255.0</source>
        <translation>控制卡(ZKRO_Con)子网掩码必须是以点分隔的四个数字，例如：255.255.255.0</translation>
    </message>
    <message>
        <source>Control Card(ZKRO_Con)gateway must be four digit split by point, for example: %1</source>
        <translation>控制卡(ZKRO_Con)网关必须是以点分隔的四个数字，例如：%1</translation>
    </message>
    <message>
        <source>Control Card(ZKRO_Con)mac must be six digit split by colon,for example:ca:34:3d:85:8e:2b</source>
        <translation>控制卡(ZKRO_Con)MAC地址必须是以冒号分隔的六个数字，例如：ca:34:3d:85:8e:2b</translation>
    </message>
    <message>
        <source>Preview Card(ZKRO-PR LINK)port must between 2000 and 60000，please retype</source>
        <translation>预览卡(ZKRO-PR LINK)端口必须在2000到60000之间，请重新输入</translation>
    </message>
    <message>
        <source>Preview Card(ZKRO-PR LINK)IP must be four digit split by point,for example:%1</source>
        <translation>预览卡(ZKRO-PR LINK)IP地址必须是以点分隔的四个数字，例如：%1</translation>
    </message>
    <message>
        <source>Preview Card(ZKRO-PR LINK)mask must be four digit split by point,for example:255.255.255.0</source>
        <translation>预览卡(ZKRO-PR LINK)子网掩码必须是以点分隔的四个数字，例如：255.255.255.0</translation>
    </message>
    <message>
        <source>Preview Card(ZKRO-PR LINK)gateway must be four digit split by point,for example:192.168.1.1</source>
        <translation>预览卡(ZKRO-PR LINK)网关必须是以点分隔的四个数字，例如：192.168.1.1</translation>
    </message>
    <message>
        <source>Preview Card(ZKRO-PR LINK)mac must be six digit split by colon,for example:ca:34:3d:85:8e:2b</source>
        <translation>预览卡(ZKRO-PR LINK)MAC地址必须是以冒号分隔的六个数字，例如：ca:34:3d:85:8e:2b</translation>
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
        <translation>控制卡(ZKRO_Con)IP设置成功，需要重启设备才能生效。</translation>
    </message>
    <message>
        <source>Preview Card(ZKRO-PR LINK)IP set succeed，do yout want to connect now？</source>
        <translation>预览卡(ZKRO-PR LINK)IP设置成功，是否现在连接？</translation>
    </message>
    <message>
        <source>Are you sure to set “Matrix netword setting” to default？</source>
        <translation>确定要将“矩阵网络设置”恢复默认吗？</translation>
    </message>
    <message>
        <source>Are you sure to set “Preview Card netword setting” to default？</source>
        <translation>确定要将“预览卡网络设置”恢复默认吗？</translation>
    </message>
</context>
</TS>
