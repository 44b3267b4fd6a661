// A kept layer of a menu scene (large sprites drawn unlit into a target of the
// frame's size while they stand still) under the front light, a texel to a
// pixel: every sprite of it is lit by the same light at a pixel, so lighting
// what they make together gives what lighting each of them would. A layer
// laid over others keeps its colours multiplied by its alpha.
in vec2 v_uv;
in vec2 v_frame;

void main() {
    vec4 c = texture(diffuse_texture, v_uv);
    o_colour = vec4(c.rgb * FrontLight(v_frame), c.a);
}
