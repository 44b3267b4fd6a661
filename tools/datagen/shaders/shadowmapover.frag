// A shadow map multiplied over the scene, brightened so that its middle grey
// leaves the scene as it is: the tool's and the tests' pictures of a lit tile
// grid, drawn without the whole world's light passes.
in vec2 v_uv;

void main() {
    vec3 map = texture(diffuse_texture, v_uv).rgb;
    o_colour = vec4(min(map * 2.0, vec3(1.0)), 1.0);
}
