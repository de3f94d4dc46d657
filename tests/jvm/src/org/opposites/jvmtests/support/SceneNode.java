package org.opposites.jvmtests.support;

import java.util.Arrays;
import java.util.List;
import java.util.Map;
import java.util.Optional;

/** One node of a scene dump (see nativeDumpScene): the common fields and the children. */
public final class SceneNode {
  private final Map<String, Object> fields;

  SceneNode(Map<String, Object> fields) {
    this.fields = fields;
  }

  @SuppressWarnings("unchecked")
  static SceneNode of(Object parsed) {
    return new SceneNode((Map<String, Object>) parsed);
  }

  public String type() {
    return (String) fields.get("type");
  }

  public int tag() {
    return (int) number("tag");
  }

  public double x() {
    return number("x");
  }

  public double y() {
    return number("y");
  }

  public double scaleX() {
    return number("scaleX");
  }

  public List<SceneNode> children() {
    @SuppressWarnings("unchecked")
    List<Object> children = (List<Object>) fields.getOrDefault("children", List.of());
    return children.stream().map(SceneNode::of).toList();
  }

  public SceneNode firstChild() {
    List<SceneNode> children = children();
    if (children.isEmpty()) throw new AssertionError(type() + " has no children");
    return children.get(0);
  }

  /** The first child with this tag, then its first child with the next tag, and so on. */
  public Optional<SceneNode> find(int... tags) {
    SceneNode node = this;
    for (int tag : tags) {
      Optional<SceneNode> next = node.children().stream().filter(c -> c.tag() == tag).findFirst();
      if (next.isEmpty()) return Optional.empty();
      node = next.get();
    }
    return Optional.of(node);
  }

  /** Like {@link #find}, failing the test when a node is missing. */
  public SceneNode get(int... tags) {
    return find(tags).orElseThrow(
        () -> new AssertionError("no node at tags " + Arrays.toString(tags) + " in " + type()));
  }

  private double number(String key) {
    Object value = fields.get(key);
    if (!(value instanceof Double)) throw new AssertionError(type() + " has no number " + key);
    return (Double) value;
  }

  @Override
  public String toString() {
    return type() + "(tag " + fields.get("tag") + ")";
  }
}
