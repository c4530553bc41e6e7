<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CDlgLogin</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>用户名：</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密码：</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Please input user name</source>
        <translation>请输入用户名</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Account error, please retype</source>
        <translation>账号错误，请重新输入</translation>
    </message>
    <message>
        <source>Check succeed, loading....</source>
        <translation>验证成功，正在加载....</translation>
    </message>
    <message>
        <source>Last project (%1) cannot find, opened default replace!</source>
        <translation>上次的工程（%1）找不到，已打开默认工程代替！</translation>
    </message>
</context>
<context>
    <name>CDlgUserLimitSet</name>
    <message>
        <source>Splice</source>
        <translation>拼接</translation>
    </message>
    <message>
        <source>Screen Mapping</source>
        <translation>屏幕映射</translation>
    </message>
    <message>
        <source>Screen Resolution</source>
        <translation>屏幕分辨率</translation>
    </message>
    <message>
        <source>Screen Rename</source>
        <translation>屏幕重命名</translation>
    </message>
    <message>
        <source>EDID</source>
        <translation>EDID</translation>
    </message>
    <message>
        <source>CenterControl</source>
        <translation>中控</translation>
    </message>
    <message>
        <source>User manage</source>
        <translation>用户管理</translation>
    </message>
    <message>
        <source>Firmware Upgrade</source>
        <translation>固件升级</translation>
    </message>
    <message>
        <source>Charactor setting</source>
        <translation>字符设置</translation>
    </message>
    <message>
        <source>Title setting</source>
        <translation>标题设置</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>打开工程</translation>
    </message>
    <message>
        <source>Pre-switch setting</source>
        <translation>预切设置</translation>
    </message>
    <message>
        <source>Global group</source>
        <translation>全局分区</translation>
    </message>
    <message>
        <source>Matrix Plan</source>
        <translation>矩阵预案</translation>
    </message>
    <message>
        <source>Joint Plan</source>
        <translation>拼接预案</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Limit setting</source>
        <translation>权限设置</translation>
    </message>
    <message>
        <source>Limit list</source>
        <translation>权限列表</translation>
    </message>
    <message>
        <source>All(limit list)</source>
        <translation>全选(权限列表)</translation>
    </message>
    <message>
        <source>All(Limit list)</source>
        <translation>全选(权限列表)</translation>
    </message>
    <message>
        <source>Cancel All</source>
        <translation>取消全选</translation>
    </message>
    <message>
        <source>Input port</source>
        <translation>输入端口</translation>
    </message>
    <message>
        <source>All(Input port)</source>
        <translation>全选(输入端口)</translation>
    </message>
    <message>
        <source>All(Input Signal)</source>
        <translation>全选(输入信号)</translation>
    </message>
    <message>
        <source>Cancel All(Input)</source>
        <translation>取消全选(输入)</translation>
    </message>
    <message>
        <source>Output port</source>
        <translation>输出端口</translation>
    </message>
    <message>
        <source>All(Output port)</source>
        <translation>全选(输出端口)</translation>
    </message>
    <message>
        <source>All(Output Signal)</source>
        <translation>全选(输出信号)</translation>
    </message>
    <message>
        <source>Cancel All(Output)</source>
        <translation>取消全选(输出)</translation>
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
    <name>CDlgUserManagement</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>User Manager</source>
        <translation>用户管理</translation>
    </message>
    <message>
        <source>User manage</source>
        <translation>用户管理</translation>
    </message>
    <message>
        <source>User list</source>
        <translation>用户列表</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>User Manage</source>
        <translation>用户管理</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>User name：</source>
        <translation>用户名：</translation>
    </message>
    <message>
        <source>Password：</source>
        <translation>密码：</translation>
    </message>
    <message>
        <source>repeat</source>
        <translation>重复</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>重复</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Limit</source>
        <translation>权限</translation>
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
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Cannot add as Administrator</source>
        <translation>不能添加为管理员</translation>
    </message>
    <message>
        <source>Please input user name</source>
        <translation>请输入用户名</translation>
    </message>
    <message>
        <source>User ADMIN cannot change limit！</source>
        <translation>用户ADMIN不能修改权限！</translation>
    </message>
    <message>
        <source>The password is no the same as last one, please retype！</source>
        <translation>两次输入的密码不一致，请重新输入！</translation>
    </message>
    <message>
        <source>Change Succeed!</source>
        <translation>修改成功！</translation>
    </message>
    <message>
        <source>Add user succeed!</source>
        <translation>添加用户成功！</translation>
    </message>
    <message>
        <source>The change could not be stored in the project file.</source>
        <translation>修改未能保存到工程文件。</translation>
    </message>
    <message>
        <source>The user delete is not exists, please selelct again</source>
        <translation>要删除的用户不存在，请重新选择</translation>
    </message>
    <message>
        <source>User ADMIN cannot delete！</source>
        <translation>用户ADMIN不能删除！</translation>
    </message>
    <message>
        <source>Delete Succeed！</source>
        <translation>删除成功！</translation>
    </message>
</context>
<context>
    <name>CDlgInputPWD</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Please input administrator's password</source>
        <translation>请输入管理员密码</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密码：</translation>
    </message>
    <message>
        <source>During the firmware upgrade process, please do not perform other operations(Poll plan, hot plug card etc).</source>
        <translation>固件升级过程中，请不要进行其他操作（轮询预案、热插拔板卡等）。</translation>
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
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Password error, please retype!</source>
        <translation>密码错误，请重新输入！</translation>
    </message>
</context>
</TS>
