<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CDlgFirmwareUpgrade</name>
    <message>
        <source>Firmware Upgrade</source>
        <translation>固件升级</translation>
    </message>
    <message>
        <source>Select serial:</source>
        <translation>选择串口：</translation>
    </message>
    <message>
        <source>Refresh serial</source>
        <translation>刷新串口</translation>
    </message>
    <message>
        <source>Open serial</source>
        <translation>打开串口</translation>
    </message>
    <message>
        <source>During the firmware upgrade process, please do not perform other operations(Poll plan, hot plug card etc).</source>
        <translation>更新固件中，请不要进行其他操作（轮巡预案，热拔插等）.</translation>
    </message>
    <message>
        <source>Firmware type:</source>
        <translation>固件类型：</translation>
    </message>
    <message>
        <source>In/Out:</source>
        <translation>输入/输出：</translation>
    </message>
    <message>
        <source>Select channel:</source>
        <translation>选择通道：</translation>
    </message>
    <message>
        <source>Select type:</source>
        <translation>选择类型：</translation>
    </message>
    <message>
        <source>ControlCard</source>
        <translation>控制卡</translation>
    </message>
    <message>
        <source>In</source>
        <translation>输入</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>Upload file</source>
        <translation>上传文件</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>End/Exit</source>
        <translation>终止/退出</translation>
    </message>
    <message>
        <source>Selct something that need update </source>
        <translation>选择需要更新的</translation>
    </message>
    <message>
        <source> file</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>File error! Please check the file is opened by other application or not!</source>
        <translation>文件错误！请检查文件是否在别的软件中打开！</translation>
    </message>
    <message>
        <source>Open serial %1 failed</source>
        <translation>打开串口%1失败</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>The device cancelled the firmware upgrade.</source>
        <translation>设备取消了固件升级。</translation>
    </message>
</context>
<context>
    <name>CThreadUpdateFirmware</name>
    <message>
        <source>Waiting for the machine preparation1...
</source>
        <translation>等待设备准备中1...</translation>
    </message>
    <message>
        <source>Waiting for the machine preparation2...
</source>
        <translation>等待设备准备中2...</translation>
    </message>
    <message>
        <source>Is sending...
</source>
        <translation>发送中...</translation>
    </message>
    <message>
        <source>The firmware file could not be read; the upgrade was stopped.</source>
        <translation>无法读取固件文件，升级已停止。</translation>
    </message>
    <message>
        <source>The port did not take the upgrade block; the upgrade was stopped.</source>
        <translation>串口未接收升级数据块，升级已停止。</translation>
    </message>
</context>
</TS>
