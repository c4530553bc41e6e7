<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CDlgAdvancedResolutionSetting</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Resolution Setting</source>
        <translation>分辨率设置</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>H frontier：</source>
        <translation>水平前肩：</translation>
    </message>
    <message>
        <source>H active pixel:</source>
        <translation>水平有效像素：</translation>
    </message>
    <message>
        <source>H counts:</source>
        <translation>水平总数：</translation>
    </message>
    <message>
        <source>H sync width:</source>
        <translation>水平同步宽度：</translation>
    </message>
    <message>
        <source>H sync polarity:</source>
        <translation>水平同步极性：</translation>
    </message>
    <message>
        <source>V frontier：</source>
        <translation>垂直前肩：</translation>
    </message>
    <message>
        <source>V active pixel:</source>
        <translation>垂直有效像素：</translation>
    </message>
    <message>
        <source>V counts:</source>
        <translation>垂直总数：</translation>
    </message>
    <message>
        <source>V sync height:</source>
        <translation>垂直同步高度：</translation>
    </message>
    <message>
        <source>V sync polarity:</source>
        <translation>垂直同步极性：</translation>
    </message>
    <message>
        <source>Refresh rate</source>
        <translation>刷新率</translation>
    </message>
    <message>
        <source>Refresh rate：</source>
        <translation>刷新率：</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>恢复默认</translation>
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
<context>
    <name>CDlgExport</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Backup data</source>
        <translation>备份数据</translation>
    </message>
    <message>
        <source>Plan data</source>
        <translation>预案数据</translation>
    </message>
    <message>
        <source>Data processor under a machine</source>
        <translation>下位机数据</translation>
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
    <name>CDlgFunctionExtend</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Function extension</source>
        <translation>功能扩展</translation>
    </message>
</context>
<context>
    <name>CDlgSMOutputChannel</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>屏幕-矩阵-通道设置</source>
        <translation>屏幕-矩阵-通道设置</translation>
    </message>
    <message>
        <source>屏幕号</source>
        <translation>屏幕号</translation>
    </message>
    <message>
        <source>矩阵输出端口</source>
        <translation>矩阵输出端口</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CDlgTest</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Test Window</source>
        <translation>测试窗口</translation>
    </message>
    <message>
        <source>Web graphics</source>
        <translation>网络图形</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Set as background</source>
        <translation>设为背景</translation>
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
    <name>CTableWdtFuncExtend</name>
    <message>
        <source>Number</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
</context>
</TS>
