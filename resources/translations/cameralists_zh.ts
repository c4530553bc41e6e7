<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CTreeWidgetSignal</name>
    <message>
        <source>Add camera group</source>
        <translation>添加摄像机分组</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The IP address must be 4 digits and split,for example:</source>
        <translation>IP地址必须是以点分隔的4个数字，例如：</translation>
    </message>
</context>
<context>
    <name>CXcelReader</name>
    <message>
        <source>Unknown title</source>
        <translation>未知标题</translation>
    </message>
    <message>
        <source>The file is not an XCEL version 1.0 file.</source>
        <translation>该文件不是XCEL 1.0版本的文件。</translation>
    </message>
    <message>
        <source>%1
Line %2, column %3</source>
        <translation>%1
第%2行，第%3列</translation>
    </message>
</context>
<context>
    <name>CDlgAddCamera</name>
    <message>
        <source>Add camera</source>
        <translation>添加摄像机</translation>
    </message>
    <message>
        <source>name:</source>
        <translation>名称：</translation>
    </message>
    <message>
        <source>IP address:</source>
        <translation>IP地址：</translation>
    </message>
    <message>
        <source>user name:</source>
        <translation>用户名：</translation>
    </message>
    <message>
        <source>password:</source>
        <translation>密码：</translation>
    </message>
    <message>
        <source>gateway:</source>
        <translation>网关：</translation>
    </message>
    <message>
        <source>mask:</source>
        <translation>子网掩码：</translation>
    </message>
    <message>
        <source>multiIP:</source>
        <translation>组播地址：</translation>
    </message>
    <message>
        <source>multiPort:</source>
        <translation>组播端口：</translation>
    </message>
    <message>
        <source>camera</source>
        <translation>摄像机</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>192.168.1.64</source>
        <translation>192.168.1.64</translation>
    </message>
    <message>
        <source>admin</source>
        <translation>admin</translation>
    </message>
    <message>
        <source>192.168.1.1</source>
        <translation>192.168.1.1</translation>
    </message>
    <message>
        <source>255.255.255.0</source>
        <translation>255.255.255.0</translation>
    </message>
    <message>
        <source>224.1.1.1</source>
        <translation>224.1.1.1</translation>
    </message>
    <message>
        <source>5000</source>
        <translation>5000</translation>
    </message>
</context>
</TS>
