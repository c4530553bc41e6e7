<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CDlgCommandMonitor</name>
    <message>
        <source>Command monitor</source>
        <translation>指令监控</translation>
    </message>
    <message>
        <source>Receive</source>
        <translation>接收</translation>
    </message>
    <message>
        <source>send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>sendCommand</source>
        <translation>发送指令</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>CTcpClient</name>
    <message>
        <source>(Connected)</source>
        <translation>(已连接)</translation>
    </message>
    <message>
        <source>(Disconnect)</source>
        <translation>(已断开)</translation>
    </message>
    <message>
        <source>Export Succeed!</source>
        <translation>导出成功！</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
</context>
<context>
    <name>CSerialClient</name>
    <message>
        <source>(Connected)</source>
        <translation>(已连接)</translation>
    </message>
    <message>
        <source>(Disconnect)</source>
        <translation>(已断开)</translation>
    </message>
    <message>
        <source>(Disconnect connect again...)</source>
        <translation>(已断开，重连中...)</translation>
    </message>
    <message>
        <source>Export Succeed!</source>
        <translation>导出成功！</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
</context>
<context>
    <name>CDlgChannel</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Parameter setting：</source>
        <translation>参数设置：</translation>
    </message>
    <message>
        <source>Screen Wall 1</source>
        <translation>屏幕墙1</translation>
    </message>
    <message>
        <source>Screen Wall 2</source>
        <translation>屏幕墙2</translation>
    </message>
    <message>
        <source>Screen Wall 3</source>
        <translation>屏幕墙3</translation>
    </message>
    <message>
        <source>Screen Wall 4</source>
        <translation>屏幕墙4</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>255.255.255.255</source>
        <translation>255.255.255.255</translation>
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
    <name>CDlgCommunicate</name>
    <message>
        <source>Communication setting</source>
        <translation>连接设置</translation>
    </message>
    <message>
        <source>Communication way</source>
        <translation>连接方式</translation>
    </message>
    <message>
        <source>Select Net connect</source>
        <translation>选择网络</translation>
    </message>
    <message>
        <source>Select COM connect</source>
        <translation>选择串口</translation>
    </message>
    <message>
        <source>Device IP:</source>
        <translation>设备IP：</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>端口：</translation>
    </message>
    <message>
        <source>COM :</source>
        <translation>串口：</translation>
    </message>
    <message>
        <source>COM:</source>
        <translation>串口：</translation>
    </message>
    <message>
        <source>Baudrate：</source>
        <translation>波特率：</translation>
    </message>
    <message>
        <source>Baudrate:</source>
        <translation>波特率：</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>(Connecting...)</source>
        <translation>(连接中......)</translation>
    </message>
    <message>
        <source>(Disconnect)</source>
        <translation>(断开)</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>  Port:</source>
        <translation>端口：</translation>
    </message>
    <message>
        <source>  Baudrate:</source>
        <translation>波特率：</translation>
    </message>
    <message>
        <source>Open serial failed, please check and reopen.</source>
        <translation>打开串口失败，请检查新的开始。</translation>
    </message>
    <message>
        <source>  Error: %1</source>
        <translation>  错误：%1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The serial port %1 stopped working (%2) and was closed. Press Connect to open it again.</source>
        <translation>串口 %1 已停止工作（%2），已被关闭。请按“连接”重新打开。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The IP address &quot;%1&quot; is not valid. Enter four numbers from 0 to 255 separated by dots, such as 192.168.1.200.</source>
        <translation>IP地址“%1”无效。请输入用点分隔的四个 0 到 255 之间的数字，例如 192.168.1.200。</translation>
    </message>
    <message>
        <source>The port &quot;%1&quot; is not valid. Enter a number from 0 to 65535.</source>
        <translation>端口“%1”无效。请输入 0 到 65535 之间的数字。</translation>
    </message>
</context>
<context>
    <name>CDeviceStatusExport</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Cannot write the export file %1.</source>
        <translation>无法写入导出文件 %1。</translation>
    </message>
    <message>
        <source>Export failed: the file %1 could not be written.</source>
        <translation>导出失败：无法写入文件 %1。</translation>
    </message>
    <message>
        <source>Export failed: the link to the device was lost.</source>
        <translation>导出失败：与设备的连接已断开。</translation>
    </message>
    <message>
        <source>Export failed: the device did not identify itself within %1 seconds.</source>
        <translation>导出失败：设备在 %1 秒内没有发送识别信息。</translation>
    </message>
</context>
</TS>
