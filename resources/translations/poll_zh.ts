<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CDlgPoll</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Poll setting</source>
        <translation>轮巡设置</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Cycles time(S)</source>
        <translation>周期时间(秒)</translation>
    </message>
    <message>
        <source>Poll time interval：</source>
        <translation>轮巡时间间隔：</translation>
    </message>
    <message>
        <source>Minute：</source>
        <translation>分：</translation>
    </message>
    <message>
        <source>S</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>All/None</source>
        <translation>全选/全不选</translation>
    </message>
    <message>
        <source>Open slide mode</source>
        <translation>开启滑动模式</translation>
    </message>
    <message>
        <source>Open pre-switch send command</source>
        <translation>开启预切发送指令</translation>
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
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Device is not connected, cannot polled, please connect device.</source>
        <translation>设备未连接，无法轮巡，请连接设备。</translation>
    </message>
    <message>
        <source>Please select a need round tour plan!In the state options selected wheel box said tour plan.
Choose plan number must be greater than 1!</source>
        <translation>请选择需要轮巡的预案！在状态选项中勾选表示轮巡该预案。
选择的预案数量必须大于1！</translation>
    </message>
    <message>
        <source>Do not open pre-cut sending options, determine not open is not hair pre-cut pre-cut mode instruction?</source>
        <translation>未开启预切发送选项，确定不开启则预切模式下不发送预切指令？</translation>
    </message>
    <message>
        <source>Slide mode round tour said user in the software main interface press
Spaces and then switch to the next selection matrix of the plan</source>
        <translation>滑动模式轮巡表示用户在软件主界面按下
空格键后切换到下一个选中的矩阵预案</translation>
    </message>
    <message>
        <source>Close slide polled mode</source>
        <translation>关闭滑动轮巡模式</translation>
    </message>
    <message>
        <source> </source>
        <translation> </translation>
    </message>
</context>
</TS>
