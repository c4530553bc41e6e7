<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CDlgIpCardSetting</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>IP card setting</source>
        <translation>IP卡设置</translation>
    </message>
    <message>
        <source>Local setting</source>
        <translation>本地设置</translation>
    </message>
    <message>
        <source>Remote setting</source>
        <translation>远程设置</translation>
    </message>
    <message>
        <source>Yuntai control</source>
        <translation>云台控制</translation>
    </message>
    <message>
        <source>IP address：</source>
        <translation>IP地址：</translation>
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
        <translation>物理地址：</translation>
    </message>
    <message>
        <source>Multi IP：</source>
        <translation>组播地址：</translation>
    </message>
    <message>
        <source>Multi Port：</source>
        <translation>组播端口：</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>协议</translation>
    </message>
    <message>
        <source>OLVENOR</source>
        <translation>OLVENOR</translation>
    </message>
    <message>
        <source>RTSP</source>
        <translation>RTSP</translation>
    </message>
    <message>
        <source>Auto search</source>
        <translation>自动搜索</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Setting...</source>
        <translation>设置中...</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>IP address must be four digit split by point,for example:</source>
        <translation>IP地址必须是以点分隔的四个数字，例如：</translation>
    </message>
    <message>
        <source>gateway must be four digit split by point,for example:192.168.1.1</source>
        <translation>网关必须是以点分隔的四个数字，例如：192.168.1.1</translation>
    </message>
    <message>
        <source>mask must be four digit split by point,for example:255.255.255.0</source>
        <translation>子网掩码必须是以点分隔的四个数字，例如：255.255.255.0</translation>
    </message>
    <message>
        <source>MAC must be six digit split by colon,for example:ca:34:3d:85:8e:2b</source>
        <translation>MAC地址必须是以冒号分隔的六个数字，例如：ca:34:3d:85:8e:2b</translation>
    </message>
    <message>
        <source>Set to auto search is not need to set remote network parameter!</source>
        <translation>已设为自动搜索，无需设置远程网络参数！</translation>
    </message>
    <message>
        <source>Multicast IP must be four digit split by point,for example:224.1.1.1</source>
        <translation>组播地址必须是以点分隔的四个数字，例如：224.1.1.1</translation>
    </message>
    <message>
        <source>Multicast port must be a number from 1 to 65535!</source>
        <translation>组播端口必须是1到65535之间的数字！</translation>
    </message>
    <message>
        <source>IP Card IP:</source>
        <translation>IP Card IP:</translation>
    </message>
    <message>
        <source>IP Card Gateway:</source>
        <translation>IP Card Gateway:</translation>
    </message>
    <message>
        <source>IP Card mask:</source>
        <translation>IP Card mask:</translation>
    </message>
    <message>
        <source>IP Card MAC:</source>
        <translation>IP Card MAC:</translation>
    </message>
</context>
<context>
    <name>CDlgHDMISetting</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>HDMI Analog to digital audio options</source>
        <translation>HDMI模拟/数字音频选择</translation>
    </message>
    <message>
        <source>HDMI Analog digital audio select(</source>
        <translation>HDMI模拟/数字音频选择(</translation>
    </message>
    <message>
        <source>Analog audio</source>
        <translation>模拟音频</translation>
    </message>
    <message>
        <source>Digital audio</source>
        <translation>数字音频</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>CDlgHDBasetSetting</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>HDBaset phoenix/network infrared serial input</source>
        <translation>HDBaset凤凰头/网络红外串口输入</translation>
    </message>
    <message>
        <source>HDBaset phoenix/network infrared serial select(</source>
        <translation>HDBaset凤凰头/网络红外串口选择(</translation>
    </message>
    <message>
        <source>Phoenix infrared serial input</source>
        <translation>凤凰头红外串口输入</translation>
    </message>
    <message>
        <source>Network infrared serial input</source>
        <translation>网络红外串口输入</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>CDlgHDCardSetting</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>HD select infrared serial input</source>
        <translation>HD红外串口输入选择</translation>
    </message>
    <message>
        <source>Phoenix infrared serial input</source>
        <translation>凤凰头红外串口输入</translation>
    </message>
    <message>
        <source>Network infrared serial input</source>
        <translation>网络红外串口输入</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>HD</source>
        <translation>HD</translation>
    </message>
    <message>
        <source>Input Card</source>
        <translation>输入卡</translation>
    </message>
    <message>
        <source>Output Card</source>
        <translation>输出卡</translation>
    </message>
    <message>
        <source>Infrared Serial Select(</source>
        <translation>红外串口选择(</translation>
    </message>
</context>
<context>
    <name>CDlgInputSignalSet</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Input signal charactor setting</source>
        <translation>输入信号字符设置</translation>
    </message>
    <message>
        <source>Charactor color setting</source>
        <translation>字符颜色设置</translation>
    </message>
    <message>
        <source>Charactor size</source>
        <translation>字符大小</translation>
    </message>
    <message>
        <source>Charactor position</source>
        <translation>字符位置</translation>
    </message>
    <message>
        <source>Display status</source>
        <translation>显示状态</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>宽：</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高：</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>R: </source>
        <translation>R: </translation>
    </message>
    <message>
        <source>G: </source>
        <translation>G: </translation>
    </message>
    <message>
        <source>B: </source>
        <translation>B: </translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>background-color: rgb(%1,%2,%3)</source>
        <translation>background-color: rgb(%1,%2,%3)</translation>
    </message>
</context>
<context>
    <name>CDlgInputSignalCharInfo</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Input signal %1 charactor setting</source>
        <translation>输入信号%1字符设置</translation>
    </message>
    <message>
        <source>Input signal(%1)charactor set</source>
        <translation>输入信号(%1)字符设置</translation>
    </message>
    <message>
        <source>The count of charactor cannot greater than %1.</source>
        <translation>字符数不能大于%1个。</translation>
    </message>
    <message>
        <source>charactor info</source>
        <translation>字符信息</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
</context>
<context>
    <name>CDlgEDIDCopy</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>EDID Copy</source>
        <translation>EDID复制</translation>
    </message>
    <message>
        <source>Copy to</source>
        <translation>复制到</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>CDlgSignalTailor</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Signal clip</source>
        <translation>信号裁剪</translation>
    </message>
    <message>
        <source>Top：</source>
        <translation>上：</translation>
    </message>
    <message>
        <source>Bottom：</source>
        <translation>下：</translation>
    </message>
    <message>
        <source>Left：</source>
        <translation>左：</translation>
    </message>
    <message>
        <source>Right：</source>
        <translation>右：</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
</context>
</TS>
