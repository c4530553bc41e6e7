<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CDataBaseSimulator</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>The project maybe Skorvel project，not ！请在Skorvel V1.9.1.9以上（包括V1.9.1.9）版本中的菜单栏中File-&gt;Save As Quorvane Simulator Project中导出工程.</source>
        <translation>The project may be a Skorvel project, not a simulator project! Please export it in Skorvel V1.9.1.9 or later through File-&gt;Save As Quorvane Simulator Project.</translation>
    </message>
    <message>
        <source>ErrorCode：0x00001</source>
        <translation>ErrorCode：0x00001</translation>
    </message>
    <message>
        <source>ErrorCode：0x00002</source>
        <translation>ErrorCode：0x00002</translation>
    </message>
    <message>
        <source>ErrorCode：0x00003</source>
        <translation>ErrorCode：0x00003</translation>
    </message>
    <message>
        <source>ErrorCode：0x00004</source>
        <translation>ErrorCode：0x00004</translation>
    </message>
    <message>
        <source>ErrorCode：0x00005</source>
        <translation>ErrorCode：0x00005</translation>
    </message>
</context>
<context>
    <name>CDlgCenterControlSetting</name>
    <message>
        <source>Center Control Property</source>
        <translation>Center Control Property</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Project Name</source>
        <translation>Project Name</translation>
    </message>
    <message>
        <source>Host IP</source>
        <translation>Host IP</translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation>Device ID</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Import simulator project</source>
        <translation>Import simulator project</translation>
    </message>
    <message>
        <source>KRB(*.KRB)</source>
        <translation>KRB(*.KRB)</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Center control project name can not contain space!</source>
        <translation>Center control project name can not contain space!</translation>
    </message>
    <message>
        <source>Center control project name "%1" cannot be a folder name, please rename!</source>
        <translation>Center control project name "%1" cannot be a folder name, please rename!</translation>
    </message>
    <message>
        <source>Center control project name is a duplication of name，please rename！</source>
        <translation>Center control project name is a duplicate, please rename!</translation>
    </message>
    <message>
        <source>The folder of center control project %1 cannot be made, the project is not imported.</source>
        <translation>The folder of center control project %1 cannot be made, the project is not imported.</translation>
    </message>
    <message>
        <source>The files of center control project %1 cannot be written, the project is not imported.</source>
        <translation>The files of center control project %1 cannot be written, the project is not imported.</translation>
    </message>
    <message>
        <source>The center-control registry %1 cannot be opened: %2</source>
        <translation>The center-control registry %1 cannot be opened: %2</translation>
    </message>
</context>
<context>
    <name>CDlg_ImportCenterCtrlPjtProcess</name>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
</context>
<context>
    <name>CenterControl</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>The center control simulator %1 cannot be found.</source>
        <translation>The center control simulator %1 cannot be found.</translation>
    </message>
    <message>
        <source>The center control simulator %1 cannot be started.</source>
        <translation>The center control simulator %1 cannot be started.</translation>
    </message>
</context>
</TS>
