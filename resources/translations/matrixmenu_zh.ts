<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CSceneMatrix</name>
    <message>
        <source>Switch Preview Signal</source>
        <translation>切换预览信号</translation>
    </message>
    <message>
        <source>Cancel Preview Signal</source>
        <translation>取消预览信号</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>Close Port</source>
        <translation>关闭端口</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Signal Adjust</source>
        <translation>信号调节</translation>
    </message>
    <message>
        <source>Font Setting</source>
        <translation>字体设置</translation>
    </message>
    <message>
        <source>Background Color Setting</source>
        <translation>背景颜色设置</translation>
    </message>
    <message>
        <source>New Group</source>
        <translation>新建分区</translation>
    </message>
    <message>
        <source>Group Linkage</source>
        <translation>分区合并</translation>
    </message>
    <message>
        <source>IP Card Setting</source>
        <translation>IP卡设置</translation>
    </message>
    <message>
        <source>HDBaset setting</source>
        <translation>HDBaseT设置</translation>
    </message>
    <message>
        <source>Copy EDID To...</source>
        <translation>复制EDID到...</translation>
    </message>
    <message>
        <source>Factory Setting</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>Audio On</source>
        <translation>打开音频</translation>
    </message>
    <message>
        <source>Audio Off</source>
        <translation>关闭音频</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Do yout want to close all channel？</source>
        <translation>是否关闭所有输出通道？</translation>
    </message>
    <message>
        <source>Will all output channels restore factory Settings?</source>
        <translation>是否将所有输出通道恢复出厂设置？</translation>
    </message>
    <message>
        <source>GroupLinkage</source>
        <translation>分区合并</translation>
    </message>
    <message>
        <source>Merge partitions, delete overlapping partitions</source>
        <translation>合并分区，并删除重叠的分区</translation>
    </message>
    <message>
        <source>New partition number must be greater than one, please choose again!</source>
        <translation>新建分区的输出数必须大于一，请重新选择！</translation>
    </message>
</context>
<context>
    <name>CDlgCloseOutput</name>
    <message>
        <source>Close the video port below:</source>
        <translation>关闭以下视频端口：</translation>
    </message>
    <message>
        <source>Close the serial port + below:</source>
        <translation>关闭以下串口正向端口：</translation>
    </message>
    <message>
        <source>Close the serial port - below:</source>
        <translation>关闭以下串口反向端口：</translation>
    </message>
    <message>
        <source>Close the ifrared port + below:</source>
        <translation>关闭以下红外正向端口：</translation>
    </message>
    <message>
        <source>Close the ifrared port - below:</source>
        <translation>关闭以下红外反向端口：</translation>
    </message>
    <message>
        <source>Close the serial ifrared port below:</source>
        <translation>关闭以下串口红外端口：</translation>
    </message>
    <message>
        <source>Close the connect channel port below:</source>
        <translation>关闭以下连接通道端口：</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>OutputName</source>
        <translation>输出源名称</translation>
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
</TS>
