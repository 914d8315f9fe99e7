-- A quit question that fails while it runs.
error("the quit question is broken")
