// A caster's silhouette darkens the light map, fading with distance from the light.
in vec2 v_uv;
in float v_fade;

void main() {
    float a = texture(diffuse_texture, v_uv).a;
    AlphaTest(a);
    o_colour = vec4(0.0, 0.0, 0.0, a * (0.35 + 0.5 * v_fade));
}
