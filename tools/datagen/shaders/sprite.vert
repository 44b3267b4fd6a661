// The unit quad through the object matrix, textured with the tileUVs rectangle:
// its first v lands on the upper edge, u0 on the left.
out vec2 v_uv;
out vec2 v_frame;   // position in full-frame target coordinates
out vec2 v_pixel;   // position in frame pixels relative to the camera
out vec2 v_local;   // 0..1 across the quad, y up

void main() {
    vec4 frame = matObj * vec4(a_position, 1.0);
    v_uv = vec2(mix(tileUVs.x, tileUVs.z, a_uv.x), mix(tileUVs.w, tileUVs.y, a_uv.y));
    v_frame = FrameToTarget(frame.xy);
    v_pixel = frame.xy;
    v_local = a_uv;
    gl_Position = ToDevice(matWVP * frame);
}
