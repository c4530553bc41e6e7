<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Widget</name>
    <message>
        <source>Please use the serial port connection and ensure the serial connection is normal, then you can start to update firmware!</source>
        <translation>请使用串口连接并确保串口连接正常，然后才能开始升级固件！</translation>
    </message>
    <message>
        <source>No connection to the host devices, to IP Settings!Please connect host devices.</source>
        <translation>未连接主机设备，无法进行IP设置！请连接主机设备。</translation>
    </message>
    <message>
        <source>Please use the serial port connection and ensure the serial connection is normal, and then start the EDID tool!</source>
        <translation>请使用串口连接并确保串口连接正常，然后再启动EDID工具！</translation>
    </message>
    <message>
        <source>The EDID tool %1 cannot be found.</source>
        <translation>找不到EDID工具 %1。</translation>
    </message>
    <message>
        <source>The EDID tool %1 cannot be started.</source>
        <translation>无法启动EDID工具 %1。</translation>
    </message>
    <message>
        <source>The EDID tool %1 is not started: the relay cannot listen on port %2 (%3).</source>
        <translation>未启动EDID工具 %1：中继无法监听端口 %2（%3）。</translation>
    </message>
    <message>
        <source>Please check the preview mode on!</source>
        <translation>请先打开预览模式！</translation>
    </message>
    <message>
        <source>Stitching plans already open, whether stop stitching plans?</source>
        <translation>拼接预案轮巡已开启，是否停止拼接预案轮巡？</translation>
    </message>
    <message>
        <source>Matrix plans poll already open, whether stop matrix plan poll?</source>
        <translation>矩阵预案轮巡已开启，是否停止矩阵预案轮巡？</translation>
    </message>
    <message>
        <source>matrix plan</source>
        <translation>矩阵预案</translation>
    </message>
    <message>
        <source>splice plan</source>
        <translation>拼接预案</translation>
    </message>
    <message>
        <source>Open window number 0 can't save the patchwork plan, please try again!</source>
        <translation>开窗数量为0，不能保存拼接预案，请重试！</translation>
    </message>
    <message>
        <source>Sure you want to exit the software?</source>
        <translation>确定要退出软件吗？</translation>
    </message>
    <message>
        <source>The project was not saved completely. Exit anyway? The changes that were not saved will be lost.</source>
        <translation>工程未能完整保存。仍要退出吗？未保存的修改将会丢失。</translation>
    </message>
    <message>
        <source>The project was not saved completely. Change the user anyway? The changes that were not saved will be lost.</source>
        <translation>工程未能完整保存。仍要切换用户吗？未保存的修改将会丢失。</translation>
    </message>
    <message>
        <source>The camera lists were not saved completely. Exit anyway? The changes that were not saved will be lost.</source>
        <translation>摄像机列表未能完整保存。仍要退出吗？未保存的修改将会丢失。</translation>
    </message>
    <message>
        <source>The camera lists were not saved completely. Change the user anyway? The changes that were not saved will be lost.</source>
        <translation>摄像机列表未能完整保存。仍要切换用户吗？未保存的修改将会丢失。</translation>
    </message>
    <message>
        <source>The program could not be started again for the next user; please start it yourself.</source>
        <translation>无法为下一位用户重新启动程序，请手动启动。</translation>
    </message>
    <message>
        <source>File open failed, please confirm whether there is help documentation!</source>
        <translation>文件打开失败，请确认是否有帮助文档！</translation>
    </message>
    <message>
        <source>File open failed, please make sure the installation PDF reader!</source>
        <translation>文件打开失败，请确认已安装PDF阅读器！</translation>
    </message>
</context>
<context>
    <name>CDlgPoll</name>
    <message>
        <source>Poll plan - </source>
        <translation>预案轮巡 - </translation>
    </message>
</context>
</TS>
