<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CTreeWidgetGroup</name>
    <message>
        <source>Delete Group</source>
        <translation>删除分区</translation>
    </message>
    <message>
        <source>Rename(F2)</source>
        <translation>重命名(F2)</translation>
    </message>
    <message>
        <source>Delete List</source>
        <translation>删除列表</translation>
    </message>
    <message>
        <source>The global partition management</source>
        <translation>全局分区管理</translation>
    </message>
    <message>
        <source>Delete all group</source>
        <translation>删除所有分区</translation>
    </message>
    <message>
        <source>Are you sure to delete all group?</source>
        <translation>你确定要删除所有分区吗？</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>All the output port of the partition:
</source>
        <translation>该分区的所有输出端口：</translation>
    </message>
    <message>
        <source>There does not exist the output port of:
</source>
        <translation>不存在包含输出端口</translation>
    </message>
    <message>
        <source>Whether to remove the partition?</source>
        <translation>是否要删除该分区？</translation>
    </message>
</context>
<context>
    <name>CDlgSaveGroup</name>
    <message>
        <source>New Group</source>
        <translation>新建分区</translation>
    </message>
    <message>
        <source>Group Name:</source>
        <translation>分区名称：</translation>
    </message>
    <message>
        <source>group(1)</source>
        <translation>分区(1)</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>分区</translation>
    </message>
    <message>
        <source>Group(%1)</source>
        <translation>分区(%1)</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Group name cannot be empty！</source>
        <translation>分区名称不能为空！</translation>
    </message>
    <message>
        <source>The name is a duplication name, please rename!</source>
        <translation>名称重名，请重新命名！</translation>
    </message>
</context>
<context>
    <name>CDlgSaveMergeGroup</name>
    <message>
        <source>Group Linkage</source>
        <translation>分区联动</translation>
    </message>
    <message>
        <source>GroupName:</source>
        <translation>分区名称：</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>分区</translation>
    </message>
    <message>
        <source>group(%1)</source>
        <translation>分区(%1)</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Group name cannot be empty!</source>
        <translation>分区名称不能为空！</translation>
    </message>
    <message>
        <source>The name is a duplication name ,please rename!</source>
        <translation>名称重名，请重新命名！</translation>
    </message>
</context>
<context>
    <name>CDlgGroupReName</name>
    <message>
        <source> group name cannot be empty!</source>
        <translation>分区名不能为空！</translation>
    </message>
    <message>
        <source>Group name is a duplication name, please rename again.</source>
        <translation>分区名称已经存在,请重新命名.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
</context>
<context>
    <name>CDlgGlobalGroupSetting</name>
    <message>
        <source>Global group setting mode</source>
        <translation>全局分区设置模式</translation>
    </message>
    <message>
        <source>Global group setting mode(the normal user cannot set)</source>
        <translation>全局分区设置模式(普通用户登录不能设置)</translation>
    </message>
    <message>
        <source>Open global group   </source>
        <translation>打开全局分区</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
</TS>
