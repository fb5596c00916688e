#!/usr/bin/python3
"""Checks the Kubernetes manifests offline, strictly.

Every document of every *.yaml file in the folder given is held against the
models of the official Python client (Debian's python3-kubernetes): a field
the model does not know fails (as `kubectl apply --validate=strict` would
fail it), so does a value of the wrong type and a required field that is
missing. Then what plovet-record needs of them is checked: the replicas
match --shard-from-hostname, the probes ask /healthz on the --listen port,
Prometheus is told where to scrape, SIGTERM has time to close the files.

With --self-test, deliberate mistakes are made in copies of the manifests,
and each one must fail the check.

Usage: check_manifests.py FOLDER [--self-test]
"""

import copy
import datetime
import glob
import os
import re
import sys

import yaml
from kubernetes import client

# apiVersion and kind -> model class name.
KINDS = {
    ("v1", "ConfigMap"): "V1ConfigMap",
    ("v1", "Service"): "V1Service",
    ("v1", "PersistentVolumeClaim"): "V1PersistentVolumeClaim",
    ("apps/v1", "StatefulSet"): "V1StatefulSet",
    ("batch/v1", "CronJob"): "V1CronJob",
}


def check_value(value, type_name, where, problems):
    """Holds `value` against the client's type text ('str', 'list[V1Container]', ...)."""
    if value is None:
        return
    match = re.fullmatch(r"list\[(.+)\]", type_name)
    if match:
        if not isinstance(value, list):
            problems.append(f"{where}: a list was expected, not {value!r}")
            return
        for i, item in enumerate(value):
            check_value(item, match.group(1), f"{where}[{i}]", problems)
        return
    match = re.fullmatch(r"dict\(([^,]+), (.+)\)", type_name)
    if match:
        if not isinstance(value, dict):
            problems.append(f"{where}: a map was expected, not {value!r}")
            return
        for key, item in value.items():
            if not isinstance(key, str):
                problems.append(f"{where}: the key {key!r} is not a string")
            check_value(item, match.group(2), f"{where}.{key}", problems)
        return
    simple = {
        "str": (str,),
        "int": (int,),
        "bool": (bool,),
        "float": (int, float),
        "datetime": (str, datetime.datetime),
        "date": (str, datetime.date),
    }
    if type_name in simple:
        # YAML's true is no number, and 3 is no text.
        if isinstance(value, bool) and type_name != "bool":
            problems.append(f"{where}: {type_name} was expected, not {value!r}")
        elif not isinstance(value, simple[type_name]):
            problems.append(f"{where}: {type_name} was expected, not {value!r}")
        return
    if type_name == "object":
        # IntOrString (ports) and Quantity: a number or a text.
        if not isinstance(value, (str, int)) or isinstance(value, bool):
            problems.append(f"{where}: a number or a text was expected, not {value!r}")
        return
    check_object(value, type_name, where, problems)


def check_object(value, class_name, where, problems):
    model = getattr(client, class_name)
    if not isinstance(value, dict):
        problems.append(f"{where}: an object ({class_name}) was expected, not {value!r}")
        return
    by_json = {json: attribute for attribute, json in model.attribute_map.items()}
    for key, item in value.items():
        if key not in by_json:
            problems.append(f"{where}: unknown field \"{key}\" in {class_name}")
            continue
        check_value(item, model.openapi_types[by_json[key]], f"{where}.{key}", problems)


def check_required(document, class_name, where, problems):
    """The client's own checks when it reads an object: required fields, enums."""
    api = client.ApiClient()

    class Answer:
        data = None

    import json
    answer = Answer()
    answer.data = json.dumps(document, default=str)
    try:
        api.deserialize(answer, class_name)
    except (ValueError, TypeError) as error:
        problems.append(f"{where}: {error}")


def documents(folder):
    for path in sorted(glob.glob(os.path.join(folder, "*.yaml"))):
        with open(path, encoding="utf-8") as stream:
            for number, document in enumerate(yaml.safe_load_all(stream)):
                if document is not None:
                    yield f"{os.path.basename(path)}#{number}", document


def check_schema(named_documents):
    problems = []
    for where, document in named_documents:
        key = (document.get("apiVersion"), document.get("kind"))
        if key not in KINDS:
            problems.append(f"{where}: no model for apiVersion {key[0]!r} kind {key[1]!r}")
            continue
        check_object(document, KINDS[key], where, problems)
        check_required(document, KINDS[key], where, problems)
    return problems


def option(args, name):
    return args[args.index(name) + 1] if name in args else None


def check_recorder(named_documents):
    """What plovet-record needs of its manifests."""
    problems = []
    by_kind = {}
    for where, document in named_documents:
        by_kind.setdefault(document.get("kind"), []).append((where, document))
    statefulsets = by_kind.get("StatefulSet", [])
    if len(statefulsets) != 1:
        problems.append(f"one StatefulSet was expected, {len(statefulsets)} found")
    configmaps = {d["metadata"]["name"]: d for _, d in by_kind.get("ConfigMap", [])}
    for where, document in statefulsets:
        spec = document["spec"]
        pod = spec["template"]["spec"]
        container = pod["containers"][0]
        args = [str(a) for a in container.get("args", [])]
        shards = option(args, "--shard-from-hostname")
        if shards is None or int(shards) != spec.get("replicas"):
            problems.append(f"{where}: replicas {spec.get('replicas')} and --shard-from-hostname {shards} differ")
        listen = option(args, "--listen") or ""
        port = listen.rsplit(":", 1)[-1]
        named_ports = {p.get("name"): str(p["containerPort"]) for p in container.get("ports", [])}
        for probe in ("livenessProbe", "readinessProbe"):
            get = container.get(probe, {}).get("httpGet", {})
            probe_port = named_ports.get(get.get("port"), str(get.get("port")))
            if get.get("path") != "/healthz" or probe_port != port:
                problems.append(f"{where}: {probe} does not ask /healthz on the --listen port {port}")
        annotations = spec["template"].get("metadata", {}).get("annotations", {})
        if annotations.get("prometheus.io/scrape") != "true" or annotations.get("prometheus.io/port") != port \
                or annotations.get("prometheus.io/path") != "/metrics":
            problems.append(f"{where}: the Prometheus annotations do not name /metrics on port {port}")
        if pod.get("terminationGracePeriodSeconds", 30) < 60:
            problems.append(f"{where}: terminationGracePeriodSeconds under 60 leaves too little time to close the files")
        if not spec.get("volumeClaimTemplates"):
            problems.append(f"{where}: no volume per replica (volumeClaimTemplates)")
        config = option(args, "--config")
        volumes = {v["name"]: v for v in pod.get("volumes", [])}
        mounted = [m for m in container.get("volumeMounts", []) if config and config.startswith(m["mountPath"] + "/")]
        if not mounted or "configMap" not in volumes.get(mounted[0]["name"], {}):
            problems.append(f"{where}: --config {config} is not in a ConfigMap volume")
        else:
            name = volumes[mounted[0]["name"]]["configMap"]["name"]
            key = config[len(mounted[0]["mountPath"]) + 1:]
            if key not in configmaps.get(name, {}).get("data", {}):
                problems.append(f"{where}: the ConfigMap {name} holds no {key}")
    if not by_kind.get("CronJob"):
        problems.append("no CronJob for a scheduled show")
    return problems


def check(named_documents):
    problems = check_schema(named_documents)
    try:
        problems += check_recorder(named_documents)
    except (KeyError, IndexError, TypeError, ValueError, AttributeError) as error:
        problems.append(f"the manifests lack what plovet-record needs: {error!r}")
    return problems


def mistakes(named_documents):
    """Copies with one deliberate mistake each: (what, documents)."""
    def changed(what, kind, change):
        copies = copy.deepcopy(named_documents)
        for _, document in copies:
            if document.get("kind") == kind:
                change(document)
                break
        return what, copies

    def container(document):
        return document["spec"]["template"]["spec"]["containers"][0]

    def job_container(document):
        return document["spec"]["jobTemplate"]["spec"]["template"]["spec"]["containers"][0]

    return [
        changed("an unknown field in the StatefulSet's spec", "StatefulSet",
                lambda d: d["spec"].__setitem__("replica", 3)),
        changed("an unknown field in a probe", "StatefulSet",
                lambda d: container(d)["livenessProbe"].__setitem__("httpGett", {"path": "/healthz"})),
        changed("a misspelt field in a container", "StatefulSet",
                lambda d: container(d).__setitem__("volumeMount", container(d).pop("volumeMounts"))),
        changed("a text where a number belongs", "StatefulSet",
                lambda d: d["spec"].__setitem__("replicas", "three")),
        changed("a missing required field", "StatefulSet",
                lambda d: d["spec"].pop("selector")),
        changed("an unknown field in the CronJob", "CronJob",
                lambda d: d["spec"].__setitem__("timezone", "Europe/Vienna")),
        changed("an unknown field in the CronJob's container", "CronJob",
                lambda d: job_container(d).__setitem__("arguments", ["--help"])),
        changed("replicas that do not match the shards", "StatefulSet",
                lambda d: d["spec"].__setitem__("replicas", 4)),
        changed("a probe on another path", "StatefulSet",
                lambda d: container(d)["readinessProbe"]["httpGet"].__setitem__("path", "/")),
    ]


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    named = list(documents(sys.argv[1]))
    if not named:
        print(f"no manifests in {sys.argv[1]}", file=sys.stderr)
        return 1
    problems = check(named)
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f"{len(named)} manifest(s) pass the strict check")
    if "--self-test" in sys.argv[2:]:
        failed = 0
        for what, copies in mistakes(named):
            found = check(copies)
            if found:
                print(f"rejected as it should be: {what}: {found[0]}")
            else:
                print(f"NOT rejected: {what}")
                failed += 1
        if failed:
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
