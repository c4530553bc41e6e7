<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Widget</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>No connection to the host device to refresh!Please connect host devices.</source>
        <translation>未连接主机设备，无法刷新！请连接主机设备。</translation>
    </message>
    <message>
        <source>No connection to the host devices, impossible to export equipment information!Please connect host devices.</source>
        <translation>未连接主机设备，无法导出设备信息！请连接主机设备。</translation>
    </message>
    <message>
        <source>Export hardware device status</source>
        <translation>导出硬件设备状态</translation>
    </message>
    <message>
        <source>TXT(*.txt)</source>
        <translation>TXT(*.txt)</translation>
    </message>
</context>
<context>
    <name>CTreeWidgetMatrixPlanDev</name>
    <message>
        <source>Matrix plan</source>
        <translation>矩阵预案</translation>
    </message>
</context>
</TS>
