// Reflective surfaces behind the tiles whose texels are all opaque, at full
// opacity (the city of gold's back wall): what reflectivefar.frag gives them,
// written over what is under them instead of blended with an alpha of 1.
in vec2 v_uv;
in vec2 v_frame;

void main() {
    vec3 c = texture(diffuse_texture, v_uv).rgb * light1_color.rgb;
    vec3 normal = texture(normal2_texture, v_uv).rgb * 2.0 - 1.0;
    vec2 bend = normal.xy * 0.02;
    vec3 mirrored = texture(reflect_texture, vec2(v_frame.x, 1.0 - v_frame.y) + bend).rgb;
    vec3 sheen = texture(float_texture, v_frame * vec2(2.0, 1.125) + bend).rgb;
    vec3 light = BackLight(v_frame);
    vec3 surface = c + mirrored * 0.35 + sheen * 0.25;
    o_colour = vec4(min(surface, vec3(1.0)) * light, 1.0);
}
