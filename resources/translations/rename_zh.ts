<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CBaseDlgReName</name>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>NewName</source>
        <translation>新名称</translation>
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
    <name>CDlgInputReName</name>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source> Input name cannot be empty!</source>
        <translation>输入名称不能为空！</translation>
    </message>
</context>
<context>
    <name>CDlgMatrixPlanReName</name>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>The name cannot be empty!</source>
        <translation>名称不能为空！</translation>
    </message>
    <message>
        <source>The name is a duplication name, please rename again!</source>
        <translation>名称重名，请重新命名！</translation>
    </message>
</context>
<context>
    <name>CDlgJointPlanReName</name>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>The name cannot be empty!</source>
        <translation>名称不能为空！</translation>
    </message>
    <message>
        <source>The name is a duplication name, please rename again!</source>
        <translation>名称重名，请重新命名！</translation>
    </message>
</context>
</TS>
