<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CDlgScreenGroupSetting</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Screen mapping setting</source>
        <translation>屏幕映射设置</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Output channel list</source>
        <translation>输出通道列表</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Screen Mapping Setting(The normal user cannot set</source>
        <translation>屏幕映射设置(普通用户不能设置</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The screen mapping could not be saved to the project file. The device keeps the mapping; the file keeps its previous one.</source>
        <translation>屏幕映射无法保存到工程文件。设备保留该映射，文件保留原来的映射。</translation>
    </message>
</context>
<context>
    <name>CTreeWidgetScreenGroupOutputSignal</name>
    <message>
        <source>%1-%2</source>
        <translation>%1-%2</translation>
    </message>
    <message>
        <source>Output channel list</source>
        <translation>输出通道列表</translation>
    </message>
    <message>
        <source>SwitchCardType</source>
        <translation>切换板卡类型</translation>
    </message>
    <message>
        <source>Audio On</source>
        <translation>音频开</translation>
    </message>
    <message>
        <source>Audio Off</source>
        <translation>音频关</translation>
    </message>
</context>
<context>
    <name>CTableWidgetScreenGroup</name>
    <message>
        <source>Audio On</source>
        <translation>音频开</translation>
    </message>
    <message>
        <source>Audio Off</source>
        <translation>音频关</translation>
    </message>
</context>
<context>
    <name>CDlgSplice</name>
    <message>
        <source>Splice setting</source>
        <translation>拼接设置</translation>
    </message>
    <message>
        <source>splice setting1</source>
        <translation>拼接设置1</translation>
    </message>
    <message>
        <source>splice setting2</source>
        <translation>拼接设置2</translation>
    </message>
    <message>
        <source>splice setting3</source>
        <translation>拼接设置3</translation>
    </message>
    <message>
        <source>splice setting4</source>
        <translation>拼接设置4</translation>
    </message>
    <message>
        <source>splice setting5</source>
        <translation>拼接设置5</translation>
    </message>
    <message>
        <source>splice setting%1</source>
        <translation>拼接设置%1</translation>
    </message>
    <message>
        <source>Screen margin：</source>
        <translation>屏幕边距：</translation>
    </message>
    <message>
        <source>Screen margin</source>
        <translation>屏幕边距</translation>
    </message>
    <message>
        <source>Screen row column</source>
        <translation>屏幕行列</translation>
    </message>
    <message>
        <source>Screen row column：</source>
        <translation>屏幕行列：</translation>
    </message>
    <message>
        <source>Screen row cloumn</source>
        <translation>屏幕行列</translation>
    </message>
    <message>
        <source>Margin：</source>
        <translation>边距：</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>像素</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>行</translation>
    </message>
    <message>
        <source>Column</source>
        <translation>列</translation>
    </message>
    <message>
        <source>Advance seting&gt;&gt;</source>
        <translation>高级设置&gt;&gt;</translation>
    </message>
    <message>
        <source>Advanced Setting&gt;&gt;</source>
        <translation>高级设置&gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt;Advanced Setting</source>
        <translation>&lt;&lt;高级设置</translation>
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
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Setting Pre-card Output Resolution Rate</source>
        <translation>设置预览卡输出分辨率</translation>
    </message>
    <message>
        <source>Window ID setting</source>
        <translation>窗口ID设置</translation>
    </message>
    <message>
        <source>Increment in one screen</source>
        <translation>单屏递增</translation>
    </message>
    <message>
        <source>Increment in all screen</source>
        <translation>全屏递增</translation>
    </message>
    <message>
        <source>Physics Screen counts cannot greater than 288！</source>
        <translation>物理屏数量不能大于288！</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The walls could not be written to the project file. The walls are set as shown; save the project to write them.</source>
        <translation>屏幕墙无法写入工程文件。屏幕墙已按所示设置；请保存工程以写入。</translation>
    </message>
    <message>
        <source>The normal user cannot set, please use advance user account login!</source>
        <translation>普通用户不能设置，请使用高级用户账号登录！</translation>
    </message>
    <message>
        <source>Set succeed!</source>
        <translation>设置成功！</translation>
    </message>
</context>
<context>
    <name>CDlgSpliceCaptionSetting</name>
    <message>
        <source>Splice caption setting</source>
        <translation>拼接字幕设置</translation>
    </message>
    <message>
        <source>Current Screen</source>
        <translation>当前屏幕</translation>
    </message>
    <message>
        <source>Caption switch</source>
        <translation>字幕开关</translation>
    </message>
    <message>
        <source>Background color switch</source>
        <translation>背景色开关</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>移动</translation>
    </message>
    <message>
        <source>Move left</source>
        <translation>左移</translation>
    </message>
    <message>
        <source>Move right</source>
        <translation>右移</translation>
    </message>
    <message>
        <source>Move speed:</source>
        <translation>移动速度:</translation>
    </message>
    <message>
        <source>Caption color</source>
        <translation>字幕颜色</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Horizontal:</source>
        <translation>水平:</translation>
    </message>
    <message>
        <source>Vertical:</source>
        <translation>垂直:</translation>
    </message>
</context>
</TS>
