<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CTreeWidgetJointPlan</name>
    <message>
        <source>Wall%1</source>
        <translation>Wall%1</translation>
    </message>
    <message>
        <source>Rename(F2)</source>
        <translation>重命名(F2)</translation>
    </message>
    <message>
        <source>Save Plan</source>
        <translation>保存预案</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Export Plan Command</source>
        <translation>导出预案指令</translation>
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
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Saving splice plans needs an advanced user or an administrator with the splice plan right.</source>
        <translation>保存拼接预案需要具有拼接预案权限的高级用户或管理员。</translation>
    </message>
    <message>
        <source>Profile Name: %1 Save failed!0x%2%3</source>
        <translation>预案名称：%1 保存失败！0x%2%3</translation>
    </message>
    <message>
        <source>Profile Name: %1 Rename failed!</source>
        <translation>预案名称：%1 重命名失败！</translation>
    </message>
    <message>
        <source>/JointPlanOrder</source>
        <translation>/JointPlanOrder</translation>
    </message>
    <message>
        <source>Export splice plan instruction</source>
        <translation>导出拼接预案指令</translation>
    </message>
    <message>
        <source>TXT(*.txt)</source>
        <translation>TXT(*.txt)</translation>
    </message>
    <message>
        <source>Splice plan instruction export succeed!</source>
        <translation>拼接预案指令导出成功！</translation>
    </message>
    <message>
        <source>Splice plan instruction export failure!</source>
        <translation>拼接预案指令导出失败！</translation>
    </message>
</context>
</TS>
