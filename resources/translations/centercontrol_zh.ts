<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CDataBaseSimulator</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The project maybe Skorvel project，not ！请在Skorvel V1.9.1.9以上（包括V1.9.1.9）版本中的菜单栏中File-&gt;Save As Quorvane Simulator Project中导出工程.</source>
        <translation>该工程可能是Skorvel工程，不是模拟器工程！请在Skorvel V1.9.1.9以上（包括V1.9.1.9）版本中的菜单栏中File-&gt;Save As Quorvane Simulator Project中导出工程.</translation>
    </message>
    <message>
        <source>ErrorCode：0x00001</source>
        <translation>错误码：0x00001</translation>
    </message>
    <message>
        <source>ErrorCode：0x00002</source>
        <translation>错误码：0x00002</translation>
    </message>
    <message>
        <source>ErrorCode：0x00003</source>
        <translation>错误码：0x00003</translation>
    </message>
    <message>
        <source>ErrorCode：0x00004</source>
        <translation>错误码：0x00004</translation>
    </message>
    <message>
        <source>ErrorCode：0x00005</source>
        <translation>错误码：0x00005</translation>
    </message>
</context>
<context>
    <name>CDlgCenterControlSetting</name>
    <message>
        <source>Center Control Property</source>
        <translation>中控属性</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Project Name</source>
        <translation>工程名称</translation>
    </message>
    <message>
        <source>Host IP</source>
        <translation>主机IP</translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation>设备ID</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Import simulator project</source>
        <translation>导入模拟器工程</translation>
    </message>
    <message>
        <source>KRB(*.KRB)</source>
        <translation>KRB(*.KRB)</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Center control project name can not contain space!</source>
        <translation>中控工程名称不能包含空格！</translation>
    </message>
    <message>
        <source>Center control project name "%1" cannot be a folder name, please rename!</source>
        <translation>中控工程名称“%1”不能用作文件夹名称，请重命名！</translation>
    </message>
    <message>
        <source>Center control project name is a duplication of name，please rename！</source>
        <translation>中控工程名称重复，请重命名！</translation>
    </message>
    <message>
        <source>The folder of center control project %1 cannot be made, the project is not imported.</source>
        <translation>无法创建中控工程文件夹 %1，工程未导入。</translation>
    </message>
    <message>
        <source>The files of center control project %1 cannot be written, the project is not imported.</source>
        <translation>无法写入中控工程 %1 的文件，工程未导入。</translation>
    </message>
    <message>
        <source>The center-control registry %1 cannot be opened: %2</source>
        <translation>无法打开中控工程登记文件 %1：%2</translation>
    </message>
</context>
<context>
    <name>CDlg_ImportCenterCtrlPjtProcess</name>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
</context>
<context>
    <name>CenterControl</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The center control simulator %1 cannot be found.</source>
        <translation>找不到中控模拟器 %1。</translation>
    </message>
    <message>
        <source>The center control simulator %1 cannot be started.</source>
        <translation>无法启动中控模拟器 %1。</translation>
    </message>
</context>
</TS>
