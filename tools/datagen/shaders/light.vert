// Light sprites: a quad around each light, carrying its centre (uv) and its
// colour and radius (uv1).
out vec2 v_frame;
out vec2 v_pixel;
out vec2 v_centre;
out vec4 v_light;

void main() {
    vec4 frame = vec4(a_position, 1.0);
    v_frame = FrameToTarget(frame.xy);
    v_pixel = frame.xy;
    v_centre = a_uv;
    v_light = a_uv1;
    gl_Position = ToDevice(matWVP * frame);
}
