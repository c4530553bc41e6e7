<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CTreeWidgetPlanDevBase</name>
    <message>
        <source>Save plan</source>
        <translation>保存预案</translation>
    </message>
    <message>
        <source>Call plan</source>
        <translation>调用预案</translation>
    </message>
    <message>
        <source>Clear plan</source>
        <translation>清除预案</translation>
    </message>
</context>
<context>
    <name>CTreeWidgetMatrixPlanDev</name>
    <message>
        <source>Profile Name %1</source>
        <translation>预案名称%1</translation>
    </message>
    <message>
        <source>Matrix plan%1</source>
        <translation>矩阵预案%1</translation>
    </message>
    <message>
        <source>Matrix plan(device)%1</source>
        <translation>矩阵预案(设备)%1</translation>
    </message>
</context>
<context>
    <name>CTreeWidgetJointPlanDev</name>
    <message>
        <source>Profile Name %1</source>
        <translation>预案名称%1</translation>
    </message>
    <message>
        <source>Splice plan(device)%1</source>
        <translation>拼接预案(设备)%1</translation>
    </message>
</context>
</TS>
