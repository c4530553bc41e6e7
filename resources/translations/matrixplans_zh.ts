<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CTreeWidgetPlan</name>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Matrix plan is under a state of round tour, can't do this!</source>
        <translation>矩阵预案正处于轮巡状态，不能进行此操作！</translation>
    </message>
    <message>
        <source>The current user has no right to save matrix plans!</source>
        <translation>当前用户没有保存矩阵预案的权限！</translation>
    </message>
    <message>
        <source>Matrix plan name: %1 save failed!0x%2%3</source>
        <translation>矩阵预案名称：%1 保存失败！0x%2%3</translation>
    </message>
    <message>
        <source>Matrix plan %1 was not saved: the project file keeps the plan as it was.</source>
        <translation>矩阵预案 %1 未保存：工程文件保留原预案。</translation>
    </message>
    <message>
        <source>Matrix plan %1 was not deleted: the project file keeps it.</source>
        <translation>矩阵预案 %1 未删除：工程文件仍保留该预案。</translation>
    </message>
    <message>
        <source>Matrix plan %1 was not renamed: the project file keeps its name.</source>
        <translation>矩阵预案 %1 未重命名：工程文件保留原名称。</translation>
    </message>
    <message>
        <source>Copy by %1</source>
        <translation>复制自 %1</translation>
    </message>
    <message>
        <source>Copy(%1) to %2</source>
        <translation>复制(%1)到 %2</translation>
    </message>
    <message>
        <source>Paste matrix plan name: %1 save fialed!0x%2%3</source>
        <translation>粘贴矩阵预案名称：%1 保存失败！0x%2%3</translation>
    </message>
</context>
</TS>
