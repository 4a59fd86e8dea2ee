{"supportsShadows": false}
