<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CItemOpenWindow</name>
    <message>
        <source>Window ID: %1</source>
        <translation>窗口ID：%1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Reducing down</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>MaximumSize</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>The layer placed at the top</source>
        <translation>图层置顶</translation>
    </message>
    <message>
        <source>The bottom of the layer set</source>
        <translation>图层置底</translation>
    </message>
    <message>
        <source>The layer up</source>
        <translation>图层上移</translation>
    </message>
    <message>
        <source>The layer down</source>
        <translation>图层下移</translation>
    </message>
    <message>
        <source>The lock position</source>
        <translation>锁定位置</translation>
    </message>
    <message>
        <source>Zoom into a single screen</source>
        <translation>缩放至单屏</translation>
    </message>
    <message>
        <source>Zoom to the screen</source>
        <translation>缩放至所占屏幕</translation>
    </message>
    <message>
        <source>To maximize to all screens</source>
        <translation>最大化至全部屏幕</translation>
    </message>
    <message>
        <source>All Windows and scaling to a single screen</source>
        <translation>所有窗口缩放至单屏</translation>
    </message>
    <message>
        <source>Close all layers</source>
        <translation>关闭所有图层</translation>
    </message>
    <message>
        <source>Window Property</source>
        <translation>窗口属性</translation>
    </message>
    <message>
        <source>Porperty</source>
        <translation>输入属性</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>No more than two layers of each entity screen video window. Click ok button to restore the original video window size!</source>
        <translation>每个实体屏视频窗口图层数已达上限，点击确定恢复原窗口大小！</translation>
    </message>
    <message>
        <source>Remove all layers</source>
        <translation>删除所有图层</translation>
    </message>
    <message>
        <source>Sure to delete all layers?</source>
        <translation>确定删除所有图层？</translation>
    </message>
</context>
<context>
    <name>CSceneOpenWindow</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Entity screen %1 cannot exceed %2 layer video window.</source>
        <translation>实体屏%1不能超过%2层视频窗口。</translation>
    </message>
    <message>
        <source>Each entity screen cannot exceed %1 layer Video Window.</source>
        <translation>每个实体屏不能超过%1层视频窗口。</translation>
    </message>
    <message>
        <source>No more video windows can be opened on this wall: all %1 window IDs or layers are in use.</source>
        <translation>此墙无法再打开视频窗口：%1个窗口ID或图层已全部使用。</translation>
    </message>
</context>
<context>
    <name>CDlg_OpenWindowItemProperty</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Window info</source>
        <translation>窗口信息</translation>
    </message>
    <message>
        <source>Window id:</source>
        <translation>窗口ID：</translation>
    </message>
    <message>
        <source>Layer:</source>
        <translation>图层：</translation>
    </message>
    <message>
        <source>Window coordinates</source>
        <translation>窗口坐标</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X：</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y：</translation>
    </message>
    <message>
        <source>Window size</source>
        <translation>窗口大小</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>宽度：</translation>
    </message>
    <message>
        <source>Height：</source>
        <translation>高度：</translation>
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
        <source>Minimum width is 200，minimum height is 100.</source>
        <translation>最小宽度为200，最小高度为100。</translation>
    </message>
    <message>
        <source>No more than two layers of each entity screen video window. Click ok button to restore the original video window size!</source>
        <translation>每个实体屏视频窗口图层数已达上限，点击确定恢复原窗口大小！</translation>
    </message>
    <message>
        <source>Window property</source>
        <translation>窗口属性</translation>
    </message>
</context>
</TS>
