// Vertex stage of a full-screen pass: three vertices, no buffers, one triangle over the screen,
// wound clockwise like every front face.
out vec2 v_UV;

void main() {
    v_UV = vec2(float(gl_VertexID & 2), float((gl_VertexID << 1) & 2));
    gl_Position = vec4(v_UV * 2.0 - 1.0, 0.0, 1.0);
}
