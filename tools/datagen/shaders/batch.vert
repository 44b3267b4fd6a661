// Batch vertices in world pixels; the camera is taken off here.
out vec2 v_uv;
out vec2 v_frame;
out vec2 v_pixel;

void main() {
    vec4 frame = vec4(a_position.xy - theCamera.xy, a_position.z, 1.0);
    v_uv = a_uv + vec2(scroll, 0.0);
    v_frame = FrameToTarget(frame.xy);
    v_pixel = frame.xy;
    gl_Position = ToDevice(matWVP * frame);
}
