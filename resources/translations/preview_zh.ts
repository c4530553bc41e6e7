<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CDlgPreviewVideoPollSetting</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Video poll setting</source>
        <translation>视频轮巡设置</translation>
    </message>
    <message>
        <source>Poll time interval：</source>
        <translation>轮巡时间间隔：</translation>
    </message>
    <message>
        <source>Minute:</source>
        <translation>分:</translation>
    </message>
    <message>
        <source>S</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Video page ID</source>
        <translation>视频页编号</translation>
    </message>
    <message>
        <source>Input port</source>
        <translation>输入端口</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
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
        <source>The input card number must be greater than 1.</source>
        <translation>输入卡数量必须大于1。</translation>
    </message>
    <message>
        <source>Round tour for at least 2 seconds!</source>
        <translation>轮巡时间至少为2秒！</translation>
    </message>
    <message>
        <source>Disconnected with the host device, please check whether already connected devices!</source>
        <translation>与主机设备的连接已断开，请检查设备是否已连接！</translation>
    </message>
</context>
</TS>
