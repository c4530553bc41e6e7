<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CDlgAddResolution</name>
    <message>
        <source>AfterParameter</source>
        <translation>后参数</translation>
    </message>
    <message>
        <source>Active horizontal pixel:</source>
        <translation>水平有效像素：</translation>
    </message>
    <message>
        <source>Active vertical pixel:</source>
        <translation>垂直有效像素：</translation>
    </message>
    <message>
        <source>Horizontal Level:</source>
        <translation>水平前沿：</translation>
    </message>
    <message>
        <source>Vertical Level:</source>
        <translation>垂直前沿：</translation>
    </message>
    <message>
        <source>Horizontal sync width:</source>
        <translation>水平同步宽度：</translation>
    </message>
    <message>
        <source>Vertical sync height:</source>
        <translation>垂直同步高度：</translation>
    </message>
    <message>
        <source>Horizontal total:</source>
        <translation>水平总数：</translation>
    </message>
    <message>
        <source>Vertical total:</source>
        <translation>垂直总数：</translation>
    </message>
    <message>
        <source>Horizontal sync polarity:</source>
        <translation>水平同步极性：</translation>
    </message>
    <message>
        <source>Vertocal sync polarity:</source>
        <translation>垂直同步极性：</translation>
    </message>
    <message>
        <source>Horizontal scan rate:</source>
        <translation>水平扫描率：</translation>
    </message>
    <message>
        <source>pixel clock:</source>
        <translation>像素时钟：</translation>
    </message>
    <message>
        <source>Refresh frequency setting</source>
        <translation>刷新频率设置</translation>
    </message>
    <message>
        <source>Refresh frequency:</source>
        <translation>刷新频率：</translation>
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
        <source>Add resolution</source>
        <translation>添加分辨率</translation>
    </message>
</context>
<context>
    <name>CDlgAddResolutionSetting</name>
    <message>
        <source>Resolution Setting</source>
        <translation>分辨率设置</translation>
    </message>
    <message>
        <source>Horizontal Pixel</source>
        <translation>水平像素</translation>
    </message>
    <message>
        <source>Refresh rate：</source>
        <translation>刷新率：</translation>
    </message>
    <message>
        <source>Counts：</source>
        <translation>总数：</translation>
    </message>
    <message>
        <source>Frontier：</source>
        <translation>前沿：</translation>
    </message>
    <message>
        <source>Sync width：</source>
        <translation>同步宽度：</translation>
    </message>
    <message>
        <source>Active pixel:</source>
        <translation>有效像素：</translation>
    </message>
    <message>
        <source>Back porch：</source>
        <translation>后沿：</translation>
    </message>
    <message>
        <source>Vertical Pixel</source>
        <translation>垂直像素</translation>
    </message>
    <message>
        <source>Refresh parameter</source>
        <translation>刷新参数</translation>
    </message>
    <message>
        <source>Pixel clock</source>
        <translation>像素时钟</translation>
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
    <name>CDlgSpliceSetResolution</name>
    <message>
        <source>Resolution setting</source>
        <translation>分辨率设置</translation>
    </message>
    <message>
        <source>splice setting 1</source>
        <translation>拼接设置1</translation>
    </message>
    <message>
        <source>Screen resolution</source>
        <translation>屏幕分辨率</translation>
    </message>
    <message>
        <source>splice setting 2</source>
        <translation>拼接设置2</translation>
    </message>
    <message>
        <source>splice setting 3</source>
        <translation>拼接设置3</translation>
    </message>
    <message>
        <source>splice setting 4</source>
        <translation>拼接设置4</translation>
    </message>
    <message>
        <source>splice setting 5</source>
        <translation>拼接设置5</translation>
    </message>
    <message>
        <source>Display mode setting</source>
        <translation>显示模式设置</translation>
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
        <source>Advanced timing</source>
        <translation>高级时序</translation>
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
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The resolution list could not be written to %1.</source>
        <translation>分辨率列表无法写入 %1。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The last resolution of the list cannot be deleted.</source>
        <translation>列表中最后一个分辨率不能删除。</translation>
    </message>
    <message>
        <source>The screen resolutions could not be saved to the project %1.</source>
        <translation>屏幕分辨率无法保存到工程 %1。</translation>
    </message>
</context>
</TS>
