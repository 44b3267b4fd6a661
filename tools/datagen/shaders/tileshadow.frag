// Tiles cast shadows of one light into the light map: solid texels darken it,
// less far from the light.
in vec2 v_uv;
in vec2 v_pixel;

void main() {
    float a = texture(diffuse_texture, v_uv).a;
    AlphaTest(a);
    float radius = max(light1_color.w * 64.0, 1.0);
    float near = clamp(length(v_pixel - light1_pos.xy) / radius, 0.0, 1.0);
    o_colour = vec4(0.0, 0.0, 0.0, a * (0.3 + 0.6 * near));
}
