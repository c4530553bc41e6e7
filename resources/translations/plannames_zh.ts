<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CDlgPlanNameBase</name>
    <message>
        <source>Profile Name:</source>
        <translation>方案名称：</translation>
    </message>
    <message>
        <source>Profile Name</source>
        <translation>Profile Name</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Profile Name %1</source>
        <translation>Profile Name %1</translation>
    </message>
</context>
<context>
    <name>CDlgSavePlan</name>
    <message>
        <source>Save Profile Name</source>
        <translation>保存方案名称</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Matrix plan name cannot be empty!</source>
        <translation>矩阵方案名称不能为空！</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Rename name already exists, please rename!</source>
        <translation>名称已存在，请重新命名！</translation>
    </message>
</context>
<context>
    <name>CDlgSaveJointPlan</name>
    <message>
        <source>Save Profiles </source>
        <translation>保存方案 </translation>
    </message>
    <message>
        <source>YES</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Splice plan name cannot be empty！</source>
        <translation>拼接方案名称不能为空！</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>The name is a duplication name, please rename!</source>
        <translation>名称重名，请重新命名！</translation>
    </message>
</context>
<context>
    <name>CBaseDlgPlan</name>
    <message>
        <source>AddPlan</source>
        <translation>添加方案</translation>
    </message>
</context>
<context>
    <name>CDlgMatrixPlanSet</name>
    <message>
        <source>Matrix plan preview mode</source>
        <translation>矩阵方案预览模式</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Open signal preSwitch   </source>
        <translation>开启信号预切换   </translation>
    </message>
    <message>
        <source>Matrix plan set</source>
        <translation>矩阵方案设置</translation>
    </message>
    <message>
        <source>Matrix plan preview mode(the normal user cannot set)</source>
        <translation>矩阵方案预览模式(普通用户不能设置)</translation>
    </message>
</context>
<context>
    <name>CTreeWidgetPlan</name>
    <message>
        <source>Rename(F2)</source>
        <translation>重命名(F2)</translation>
    </message>
    <message>
        <source>Save plan</source>
        <translation>保存方案</translation>
    </message>
    <message>
        <source>Delete(D)</source>
        <translation>删除(D)</translation>
    </message>
    <message>
        <source>Open signal preSwitch</source>
        <translation>开启信号预切换</translation>
    </message>
    <message>
        <source>Copy(C)</source>
        <translation>复制(C)</translation>
    </message>
    <message>
        <source>Paste(P)</source>
        <translation>粘贴(P)</translation>
    </message>
</context>
</TS>
