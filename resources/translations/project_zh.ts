<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Widget</name>
    <message>
        <source>inputs</source>
        <translation>输入</translation>
    </message>
    <message>
        <source>outputs</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>walls and windows</source>
        <translation>拼接墙与窗口</translation>
    </message>
    <message>
        <source>video preview</source>
        <translation>视频预览</translation>
    </message>
    <message>
        <source>output groups</source>
        <translation>输出分组</translation>
    </message>
    <message>
        <source>matrix plans</source>
        <translation>矩阵预案</translation>
    </message>
    <message>
        <source>splice plans</source>
        <translation>拼接预案</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Quorvane(*.QXW)</source>
        <translation>Quorvane(*.QXW)</translation>
    </message>
    <message>
        <source>Saving the project failed: the %1 were not written. The file keeps their previous content and they stay marked as changed.</source>
        <translation>保存工程失败：%1未写入。文件保留原有内容，这些部分仍标记为已修改。</translation>
    </message>
    <message numerus="yes">
        <source>Saving the camera lists failed: the lists of inputs %1 were not written. Their files keep their previous content.</source>
        <translation>
            <numerusform>保存摄像机列表失败：输入 %1 的列表未写入，其文件保留原有内容。</numerusform>
        </translation>
    </message>
    <message>
        <source>The project could not be exported: the project file %1 cannot be written.</source>
        <translation>无法导出工程：工程文件 %1 无法写入。</translation>
    </message>
    <message>
        <source>The project could not be exported to %1.</source>
        <translation>无法将工程导出到 %1。</translation>
    </message>
    <message>
        <source>Have opened the project, please do not open again!</source>
        <translation>已打开该工程，请不要重复打开！</translation>
    </message>
    <message>
        <source>%1 is not a readable project file; it was not opened.</source>
        <translation>%1 不是可读取的工程文件，未打开。</translation>
    </message>
    <message>
        <source>song typeface</source>
        <translation>宋体</translation>
    </message>
</context>
</TS>
