# The rename dialogs' texts: context, source, English, Chinese. The English
# catalogue shows these texts as they stand.
ROWS = [
    ("CBaseDlgReName", "Rename", "Rename", "重命名"),
    ("CBaseDlgReName", "NewName", "NewName", "新名称"),
    ("CBaseDlgReName", "Yes", "Yes", "确定"),
    ("CBaseDlgReName", "Cancel", "Cancel", "取消"),
    ("CDlgInputReName", "Information", "Information", "信息"),
    ("CDlgInputReName", " Input name cannot be empty!", " Input name cannot be empty!", "输入名称不能为空！"),
    ("CDlgMatrixPlanReName", "Information", "Information", "信息"),
    ("CDlgMatrixPlanReName", "The name cannot be empty!", "The name cannot be empty!", "名称不能为空！"),
    ("CDlgMatrixPlanReName", "The name is a duplication name, please rename again!",
     "The name is a duplication name, please rename again!", "名称重名，请重新命名！"),
    ("CDlgJointPlanReName", "Information", "Information", "信息"),
    ("CDlgJointPlanReName", "The name cannot be empty!", "The name cannot be empty!", "名称不能为空！"),
    ("CDlgJointPlanReName", "The name is a duplication name, please rename again!",
     "The name is a duplication name, please rename again!", "名称重名，请重新命名！"),
]
