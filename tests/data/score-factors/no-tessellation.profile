{"graphicsShaderLevel": 45}
